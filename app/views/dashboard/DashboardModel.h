#pragma once

#include "school/CVRGrading.h"
#include "views/ViewModel.h"
#include "views/dashboard/DashboardLists.h"
#include "views/dashboard/TrendChartModel.h"
#include "views/history/ChangeEventList.h"

#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>

// The Dashboard's own sections: the greeting, the key figures, the course
// lines, the recent assignments, the overall trend and the latest changes.
// Recomputed from the store's data on every change, and when the GPA-display
// setting changes. The week cards and the goals card have models of their own.
class DashboardModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // "Good afternoon, Maya"
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // "2025–2026 · Marking Period 1"
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY titleChanged)
    Q_PROPERTY(int tileColumns READ tileColumns NOTIFY tileColumnsChanged)
    Q_PROPERTY(StatTileList *tiles READ tiles CONSTANT)
    Q_PROPERTY(CourseLineList *courses READ courses CONSTANT)
    Q_PROPERTY(RecentAssignmentList *recent READ recent CONSTANT)
    Q_PROPERTY(ChangeEventList *changes READ changes CONSTANT)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    // ChangeEventList::unsavedMessage while the latest sync could not be kept in the history, else empty.
    Q_PROPERTY(QString changesUnsavedMessage READ changesUnsavedMessage NOTIFY changesUnsavedMessageChanged)
    Q_PROPERTY(TrendChartModel *trend READ trend CONSTANT)
    Q_PROPERTY(QString reportHelp READ reportHelp CONSTANT)

public:
    // "Good morning" before 12:00, "Good afternoon" before 18:00, else "Good evening".
    static QString greeting(const QTime &time);
    // Overall average, the GPAs that `gpaDisplay` asks for, missing work, last sync
    // (named against `now`).
    static QList<StatTileRow> tilesFor(const AppData &data, Settings::GpaDisplay gpaDisplay, const QDateTime &now);
    static QList<CourseLineRow> courseRows(const QList<Course> &courses, const CVRGrading::Overrides &overrides);
    // The first assignments in stored order: five, or one per course when there are more.
    static QList<RecentAssignmentRow> recentRows(const AppData &data);
    static constexpr qsizetype shownChanges = 4;

    explicit DashboardModel(QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }
    int tileColumns() const { return m_tileColumns; }
    StatTileList *tiles() { return &m_tiles; }
    CourseLineList *courses() { return &m_courses; }
    RecentAssignmentList *recent() { return &m_recent; }
    ChangeEventList *changes() { return &m_changes; }
    bool hasChanges() const { return m_hasChanges; }
    QString changesUnsavedMessage() const { return m_changesUnsavedMessage; }
    TrendChartModel *trend() { return &m_trend; }
    static QString reportHelp();

    Q_INVOKABLE void openCourse(const QString &name);
    Q_INVOKABLE void showReport();

Q_SIGNALS:
    void titleChanged();
    void tileColumnsChanged();
    void hasChangesChanged();
    void changesUnsavedMessageChanged();

protected:
    void refresh() override;

private:
    QString m_title;
    QString m_subtitle;
    int m_tileColumns = 5;
    bool m_hasChanges = false;
    QString m_changesUnsavedMessage;
    StatTileList m_tiles;
    CourseLineList m_courses;
    RecentAssignmentList m_recent;
    ChangeEventList m_changes;
    TrendChartModel m_trend;
};
