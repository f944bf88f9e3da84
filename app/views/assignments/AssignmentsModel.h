#pragma once

#include "views/ViewModel.h"
#include "views/assignments/AssignmentRowsModel.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The Assignments page: every assignment of the data, narrowed by course, status
// and a search text, with the count and the texts of the table. The filters live
// as long as the page; a new sync keeps them.
class AssignmentsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT

    // "All courses", then every course name in the data's order.
    Q_PROPERTY(QStringList courseChoices READ courseChoices NOTIFY courseChoicesChanged)
    Q_PROPERTY(QString courseFilter READ courseFilter WRITE setCourseFilter NOTIFY courseFilterChanged)
    // The course menu's entry for courseFilter, -1 for a course no longer in the data.
    Q_PROPERTY(int courseIndex READ courseIndex NOTIFY courseIndexChanged)
    // "All statuses", then the statuses in their fixed order.
    Q_PROPERTY(QStringList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(StatusFilter statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)

    // "12 of 40": the rows shown of all assignments.
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY countChanged)
    Q_PROPERTY(AssignmentRowsModel *rows READ rows CONSTANT)
    // The longest result text of all assignments, so the Result column can make room for it.
    Q_PROPERTY(QString longestResult READ longestResult NOTIFY longestResultChanged)
    // The longest due text, so the Due column keeps room for it in a narrow window.
    Q_PROPERTY(QString longestDue READ longestDue NOTIFY longestDueChanged)
    // Nothing passes the filters: the table shows its empty state.
    Q_PROPERTY(bool nothingMatches READ nothingMatches NOTIFY nothingMatchesChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyDescription READ emptyDescription CONSTANT)

public:
    // The entries of the status menu, in its order.
    enum class StatusFilter { AllStatuses, Graded, NotGraded, Missing };
    Q_ENUM(StatusFilter)

    explicit AssignmentsModel(QObject *parent = nullptr);

    QStringList courseChoices() const;
    const QString &courseFilter() const { return m_courseFilter; }
    void setCourseFilter(const QString &course);
    int courseIndex() const { return m_courseIndex; }
    QStringList statusChoices() const;
    StatusFilter statusFilter() const { return m_statusFilter; }
    void setStatusFilter(StatusFilter filter);
    const QString &search() const { return m_search; }
    void setSearch(const QString &text);
    QString searchPrompt() const { return QStringLiteral("Search assignments"); }

    QString countText() const;
    int visibleCount() const { return m_rows->count(); }
    AssignmentRowsModel *rows() const { return m_rows; }
    QString longestResult() const { return m_longestResult; }
    QString longestDue() const { return m_longestDue; }
    bool nothingMatches() const { return m_nothingMatches; }
    QString emptyTitle() const { return QStringLiteral("Nothing matches"); }
    QString emptySymbol() const { return QStringLiteral("line.3.horizontal.decrease.circle"); }
    QString emptyDescription() const { return QStringLiteral("Try a different course, status, or search term."); }

    // The page is on screen: a pending search-focus request is taken now, and
    // every later one as it comes.
    Q_INVOKABLE void appeared();

    static const QString allCourses;
    // The filter: exact course name, status, and the search text (untrimmed) in the
    // title or the course name regardless of case.
    static QList<Assignment> visible(const QList<Assignment> &assignments, const QString &courseFilter,
                                     std::optional<AssignmentStatus> status, const QString &search);

Q_SIGNALS:
    // One signal per property: a keystroke in the search changes the count and
    // the rows, and the page re-reads only what changed.
    void courseChoicesChanged();
    void courseFilterChanged();
    void courseIndexChanged();
    void statusFilterChanged();
    void searchChanged();
    void countChanged();
    void longestResultChanged();
    void longestDueChanged();
    void nothingMatchesChanged();
    // The search field is to take keyboard focus.
    void focusSearch();

protected:
    void refresh() override;

private:
    static AssignmentRowsModel::Filter filter(const QString &courseFilter, std::optional<AssignmentStatus> status,
                                              const QString &search);
    // The same data through the filters as they are now.
    void refilter();
    void updateTexts(const QStringList &choices);
    void takeSearchFocus();
    std::optional<AssignmentStatus> status() const;

    AssignmentRowsModel *m_rows;
    QString m_courseFilter = allCourses;
    StatusFilter m_statusFilter = StatusFilter::AllStatuses;
    QString m_search;
    bool m_appeared = false;
    QMetaObject::Connection m_focusConnection;
    QStringList m_courseChoices;
    QString m_countText;
    int m_courseIndex = 0;
    int m_total = 0;
    QString m_longestResult;
    QString m_longestDue;
    // No row passes the filters; kept with the texts so that only a flip is signalled.
    bool m_nothingMatches = true;
};
