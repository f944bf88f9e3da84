#pragma once

#include "views/RowList.h"
#include "views/ViewModel.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One test of the coming-up card.
struct ComingUpRow {
    QString day;    // "Today", "Tomorrow" or the weekday ("Friday")
    QString due;    // the portal's due text
    QString title;
    QString detail; // course · category · points
    QString course;
    bool divider = false;
    bool operator==(const ComingUpRow &) const = default;
};

class ComingUpList : public RowList<ComingUpRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { DayRole = Qt::UserRole + 1, DueRole, TitleRole, DetailRole, CourseRole, HelpRole, DividerRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const ComingUpRow &row, int role) const override;
};

// The tests, quizzes and other big assessments due in the seven days from
// `now`, soonest first. The Dashboard leaves `now` unset (the current time at
// each recompute, and again when the store's day turns); the Today page hands
// in its own clock's time, with which the list moves to a new day.
class ComingUpModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(ComingUpList *rows READ rows CONSTANT)

public:
    static constexpr int days = 7;
    // A large student has dozens of tests in a week, and the card builds a row
    // for each: the rows a window shows come at once, the rest a few per turn
    // of the event loop, so the window keeps drawing while they come.
    static constexpr int firstRows = 12;
    static constexpr int rowsPerStep = 6;

    // "Today", "Tomorrow", else the full weekday name in the user's locale.
    static QString dayName(const QDateTime &due, const QDateTime &now);
    static QList<ComingUpRow> rowsFor(const QList<Assignment> &assignments, const QDateTime &now);

    explicit ComingUpModel(QObject *parent = nullptr);

    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now);
    bool empty() const { return m_empty; }
    static QString emptyText();
    ComingUpList *rows() { return &m_rows; }

    // Opens the first course whose name matches `course` loosely; nothing when none does.
    Q_INVOKABLE void openCourse(const QString &course);

Q_SIGNALS:
    void nowChanged();
    void emptyChanged();

protected:
    void refresh() override;
    void dayTurned() override;

private:
    QDateTime m_now;
    bool m_empty = true;
    ComingUpList m_rows;
};
