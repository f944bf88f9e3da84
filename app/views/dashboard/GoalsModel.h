#pragma once

#include "design/ViewTint.h"
#include "views/RowList.h"
#include "views/ViewModel.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// How far an average is from a goal's cutoff: "On track", or "2.4 to go".
struct GoalStatus {
    bool onTrack = false;
    QString text;
    bool operator==(const GoalStatus &) const = default;

    static GoalStatus of(double average, double cutoff);
};

// The pick-a-goal menu: its title and its items.
namespace GoalMenu {
// "Goal: A" with a goal (any stored letter), else "Set goal".
QString title(const std::optional<QString> &goal);
// "Goal for " and the course.
QString help(const QString &course);
// "A (90%+)", "B (80%+)", "C (70%+)", "D (60%+)".
QStringList choices();
// "A", "B", "C", "D": what each choice stores.
QStringList letters();
// What a card with a goal menu says while the goals setting is not in the settings file.
extern const QString notSavedMessage;
} // namespace GoalMenu

// One course of the goals card.
struct GoalRow {
    QString name;
    ViewTint::Value tint = ViewTint::Gray;
    QString goal; // empty: none
    std::optional<GoalStatus> status; // only when the goal letter has a cutoff
    bool divider = false;
    bool operator==(const GoalRow &) const = default;
};

class GoalRowList : public RowList<GoalRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TintRole,
        GoalRole,
        HasStatusRole,
        OnTrackRole,
        StatusTextRole,
        MenuTitleRole,
        MenuHelpRole,
        DividerRole
    };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const GoalRow &row, int role) const override;
};

// The Dashboard's goals card: one row per course with an average, its goal
// status and its goal menu. Goals live only in the goals setting; the card
// follows it (and the store's data) at once. `errorMessage` is
// GoalMenu::notSavedMessage while the settings file lacks the latest goals.
class GoalsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // No goal stored at all, or no graded course to show a row for: the hint shows above the rows.
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY showsHintChanged)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(GoalRowList *rows READ rows CONSTANT)
    Q_PROPERTY(QStringList goalChoices READ goalChoices CONSTANT)
    Q_PROPERTY(QStringList goalLetters READ goalLetters CONSTANT)

public:
    // Courses with an average above 0, in the data's order, with their stored goals.
    static QList<GoalRow> rowsFor(const QList<Course> &courses, const QMap<QString, QString> &goals);

    explicit GoalsModel(QObject *parent = nullptr);

    bool showsHint() const { return m_showsHint; }
    static QString hint();
    GoalRowList *rows() { return &m_rows; }
    static QStringList goalChoices() { return GoalMenu::choices(); }
    static QStringList goalLetters() { return GoalMenu::letters(); }

    // Stores `letter` as the course's goal; the empty text clears it. The rows
    // have the new goal when `goalWritten` follows.
    Q_INVOKABLE void setGoal(const QString &course, const QString &letter);
    Q_INVOKABLE void openCourse(const QString &name);

Q_SIGNALS:
    void showsHintChanged();
    // The student picked a goal for `course` here; its row springs to the new status.
    void goalWritten(const QString &course);

protected:
    void refresh() override;

private:
    bool m_showsHint = true;
    GoalRowList m_rows;
};
