/*
 * Describes the settings panes and serves them to QML as a flat list. The functions in the
 * namespace map a Pane to its name, title, symbol, tint and QML file, and SettingsPanesModel turns
 * them into roles without storing any rows itself. all() ties them together: it gives the row
 * order, the row count and the names fromString() accepts. hourLabel() stands apart and formats a
 * whole hour for the panes that offer a choice of hours.
 */
#include "SettingsPane.h"

#include "AppLogging.h"
#include "services/Settings.h"

#include <QTimeZone>

namespace SettingsPane {

// A pane left out here has no sidebar row, and fromString() does not know its name. The first
// entry is also the one sourceFor() falls back to.
QList<Pane> all()
{
    return {Pane::account, Pane::sync,    Pane::notifications, Pane::today,      Pane::grades,
            Pane::ai,      Pane::chats,   Pane::privacy,       Pane::appearance, Pane::about};
}

// These names are more than labels: fromString() matches them and source() builds the file name
// from them, so changing one changes which QML file is loaded.
QString toString(Pane pane)
{
    switch (pane) {
    case Pane::account: return QStringLiteral("account");
    case Pane::sync: return QStringLiteral("sync");
    case Pane::notifications: return QStringLiteral("notifications");
    case Pane::today: return QStringLiteral("today");
    case Pane::grades: return QStringLiteral("grades");
    case Pane::ai: return QStringLiteral("ai");
    case Pane::chats: return QStringLiteral("chats");
    case Pane::privacy: return QStringLiteral("privacy");
    case Pane::appearance: return QStringLiteral("appearance");
    case Pane::about: return QStringLiteral("about");
    }
    return {};
}

// Searches through toString() rather than a second table, so the two directions cannot disagree.
std::optional<Pane> fromString(const QString &text)
{
    for (Pane pane : all()) {
        if (toString(pane) == text)
            return pane;
    }
    return std::nullopt;
}

QString title(Pane pane)
{
    switch (pane) {
    case Pane::account: return QStringLiteral("Account");
    case Pane::sync: return QStringLiteral("Sync");
    case Pane::notifications: return QStringLiteral("Notifications");
    case Pane::today: return QStringLiteral("Today & Schedule");
    case Pane::grades: return QStringLiteral("Grades & GPA");
    case Pane::ai: return QStringLiteral("Ask Brevant");
    case Pane::chats: return QStringLiteral("Chats & Storage");
    case Pane::privacy: return QStringLiteral("Privacy & Security");
    case Pane::appearance: return QStringLiteral("Appearance");
    case Pane::about: return QStringLiteral("About");
    }
    return {};
}

QString symbol(Pane pane)
{
    switch (pane) {
    case Pane::account: return QStringLiteral("person.crop.circle.fill");
    case Pane::sync: return QStringLiteral("arrow.triangle.2.circlepath");
    case Pane::notifications: return QStringLiteral("bell.badge.fill");
    case Pane::today: return QStringLiteral("clock.fill");
    case Pane::grades: return QStringLiteral("medal.fill");
    case Pane::ai: return QStringLiteral("sparkles");
    case Pane::chats: return QStringLiteral("bubble.left.and.bubble.right.fill");
    case Pane::privacy: return QStringLiteral("lock.shield.fill");
    case Pane::appearance: return QStringLiteral("paintpalette.fill");
    case Pane::about: return QStringLiteral("info.circle.fill");
    }
    return {};
}

// Privacy and About share gray, so a tint does not identify a pane.
ViewTint::Value tint(Pane pane)
{
    switch (pane) {
    case Pane::account: return ViewTint::Blue;
    case Pane::sync: return ViewTint::Green;
    case Pane::notifications: return ViewTint::Red;
    case Pane::today: return ViewTint::Orange;
    case Pane::grades: return ViewTint::Indigo;
    case Pane::ai: return ViewTint::Purple;
    case Pane::chats: return ViewTint::Teal;
    case Pane::privacy: return ViewTint::Gray;
    case Pane::appearance: return ViewTint::Pink;
    case Pane::about: return ViewTint::Gray;
    }
    return ViewTint::Gray;
}

QString source(Pane pane)
{
    QString name = toString(pane);
    // Needs a non-empty name, so each pane must have a case in toString(). Only the first letter
    // changes: "ai" becomes "Ai" and gives qrc:/Brevant/settings/AiPane.qml.
    name[0] = name[0].toUpper();
    return QStringLiteral("qrc:/Brevant/settings/") + name + QStringLiteral("Pane.qml");
}

// The date and time zone come from `now`, because whether an hour exists depends on both.
QString hourLabel(int hour, const QDateTime &now, const Settings &settings)
{
    const QDate today = now.date();
    // An hour out of range is clamped, so -1 reads as 0 and 24 as 23. If 2:00 is invalid because
    // the clock jumps from 2:00 to 3:00, the loop below tries 2:01, 2:02 and so on until minute 60
    // gives 3:00. It stops after 180 minutes.
    QDateTime moment(today, QTime(std::clamp(hour, 0, 23), 0), now.timeZone());
    // A skipped hour (the spring clock change) is not a time that day: take
    // the first minute after it that exists.
    for (int minute = 1; !moment.isValid() && minute <= 180; ++minute)
        moment = QDateTime(today, QTime(0, 0).addSecs(std::clamp(hour, 0, 23) * 3600 + minute * 60), now.timeZone());
    // With no valid time found within the limit, the label shows the time of `now`, so the
    // formatter is not handed an invalid moment.
    if (!moment.isValid())
        moment = now;
    return settings.time(moment);
}

} // namespace SettingsPane

SettingsPanesModel::SettingsPanesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QString SettingsPanesModel::sourceFor(const QString &name) const
{
    // Names reach this as plain text from QML, so an unknown one has to be expected here.
    if (const auto pane = SettingsPane::fromString(name))
        return SettingsPane::source(*pane);
    // Only a bad write can get here; the student sees the first pane rather
    // than an empty one.
    const SettingsPane::Pane first = SettingsPane::all().first();
    qCWarning(lcUi) << "No settings pane named" << name << "- showing" << SettingsPane::toString(first);
    return SettingsPane::source(first);
}

int SettingsPanesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(SettingsPane::all().size());
}

QVariant SettingsPanesModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index that is invalid, out of range or below another row; the list access after
    // it relies on the row being in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsPane::Pane pane = SettingsPane::all()[index.row()];
    switch (role) {
    case NameRole: return SettingsPane::toString(pane);
    case TitleRole: return SettingsPane::title(pane);
    case SymbolRole: return SettingsPane::symbol(pane);
    // fromValue() keeps the enum type in the QVariant instead of a plain number.
    case TintRole: return QVariant::fromValue(SettingsPane::tint(pane));
    case SourceRole: return SettingsPane::source(pane);
    default: return {};
    }
}

QHash<int, QByteArray> SettingsPanesModel::roleNames() const
{
    return {{NameRole, "name"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {TintRole, "tint"}, {SourceRole, "source"}};
}
