/*
 * Backs the notifications pane: it shows the permission state, stores the alert and reminder
 * settings, and lists the courses with their mute switches. The setters write to the settings
 * first and act only on a real change, either asking for permission or handing the block reminders
 * to the manager again. Calls to the manager run as coroutines that nothing here waits for, so a
 * setter returns before their outcome is known. The permission texts, symbol, tint and button
 * derive from the one value permission() returns.
 */
#include "NotificationsPaneModel.h"

#include "notifications/CourseMute.h"

#include "views/settings/SettingsPane.h"

QHash<int, QByteArray> NotificationCourseList::roleNames() const
{
    return {{NameRole, "name"}, {OnRole, "on"}};
}

QVariant NotificationCourseList::value(const NotificationCourseRow &row, int role) const
{
    switch (role) {
    case NameRole: return row.name;
    case OnRole: return row.on;
    default: return {};
    }
}

namespace {

// Stores a setting; true when the value read before differs, which is when a
// control's change handler runs.
template<typename T>
bool storeSetting(Settings *settings, T (Settings::*read)() const, void (Settings::*write)(T), T value)
{
    // Without settings the answer is false, so the callers neither ask for permission nor
    // reschedule.
    if (!settings)
        return false;
    // Has to be read before the write, or the comparison would see the new value. Going from 2 to
    // 5 gives true; storing 5 over 5 still calls the setter but gives false.
    const T old = (settings->*read)();
    (settings->*write)(value);
    return old != value;
}

} // namespace

const QList<int> &NotificationsPaneModel::leadMinutes()
{
    // Same order as the texts in leadChoices(): leadIndex() and setLeadChoice() translate between
    // a position and its minutes, so both lists must change together.
    static const QList<int> minutes{1, 2, 5};
    return minutes;
}

NotificationsPaneModel::NotificationsPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_courses(this)
{
    // The lead decides leadIndex(), the hour labels are built with the settings, and the muted
    // courses decide which rows read as on.
    follow({&Settings::notifyBlockLeadChanged, &Settings::use24HourChanged, &Settings::mutedCoursesChanged});
}

void NotificationsPaneModel::setNotifications(NotificationManager *manager)
{
    if (manager == m_manager)
        return;
    // Drops the old manager's connections to this pane; otherwise its permission changes would
    // still be announced here after the switch.
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (manager) {
        // The manager is passed to the coroutine below as a parameter, not captured: parameters
        // are copied into the coroutine's frame, while captures would go with the temporary lambda
        // while the coroutine is still suspended.
        QObject::connect(manager, &NotificationManager::permissionChanged, this,
                         &NotificationsPaneModel::permissionChanged);
        // The permission may have changed in the system settings meanwhile.
        [](QPointer<NotificationManager> m) -> QCoro::Task<> {
            if (m)
                co_await m->refreshPermission();
        }(manager);
    }
    Q_EMIT notificationsChanged();
    // Another manager, or none, can mean another permission, so whatever derives from it is
    // announced as well.
    Q_EMIT permissionChanged();
}

NotificationManager::Permission NotificationsPaneModel::permission() const
{
    // With no manager the pane reads as if permission had not been settled yet.
    return m_manager ? m_manager->permission() : NotificationManager::Permission::unknown;
}

QString NotificationsPaneModel::permissionText() const
{
    // The unknown case leaves the switch for the return below it; the symbol, tint and button text
    // are chosen the same way.
    switch (permission()) {
    case NotificationManager::Permission::allowed: return QStringLiteral("Notifications are allowed");
    case NotificationManager::Permission::denied:
        return QStringLiteral("Notifications are turned off for Brevant in system settings");
    case NotificationManager::Permission::unknown: break;
    }
    return QStringLiteral("Brevant needs permission to send notifications");
}

QString NotificationsPaneModel::permissionSymbol() const
{
    switch (permission()) {
    case NotificationManager::Permission::allowed: return QStringLiteral("checkmark.circle.fill");
    case NotificationManager::Permission::denied: return QStringLiteral("bell.slash.fill");
    case NotificationManager::Permission::unknown: break;
    }
    return QStringLiteral("bell.fill");
}

ViewTint::Value NotificationsPaneModel::permissionTint() const
{
    switch (permission()) {
    case NotificationManager::Permission::allowed: return ViewTint::Green;
    case NotificationManager::Permission::denied: return ViewTint::Orange;
    case NotificationManager::Permission::unknown: break;
    }
    return ViewTint::Label;
}

QString NotificationsPaneModel::permissionButton() const
{
    // These labels describe what permissionAction() does for the same permission; change the two
    // together.
    switch (permission()) {
    case NotificationManager::Permission::allowed: return QStringLiteral("Send Test");
    case NotificationManager::Permission::denied: return QStringLiteral("Open system settings");
    case NotificationManager::Permission::unknown: break;
    }
    return QStringLiteral("Allow Notifications");
}

bool NotificationsPaneModel::permissionButtonProminent() const
{
    return permission() == NotificationManager::Permission::unknown;
}

QStringList NotificationsPaneModel::leadChoices() const
{
    return {QStringLiteral("1 minute before"), QStringLiteral("2 minutes before"), QStringLiteral("5 minutes before")};
}

int NotificationsPaneModel::leadIndex() const
{
    // A stored lead of 5 gives index 2. A lead that is not in the list, such as 3, gives -1, as do
    // missing settings.
    return settings() ? int(leadMinutes().indexOf(settings()->notifyBlockLead())) : -1;
}

QStringList NotificationsPaneModel::hourLabels() const
{
    QStringList labels;
    if (!settings())
        return labels;
    // Taken once, so that all 24 labels are built from the same moment.
    const QDateTime now = this->now();
    for (int hour = 0; hour < 24; ++hour)
        labels.append(SettingsPane::hourLabel(hour, now, *settings()));
    return labels;
}

void NotificationsPaneModel::refresh()
{
    // Updated before the rows are built, since each row's switch is worked out from this set.
    m_muted = settings() ? settings()->mutedCourseSet() : QSet<QString>();
    Q_EMIT choicesChanged();
    QList<NotificationCourseRow> rows;
    if (store()) {
        for (const Course &course : store()->data().courses)
            // By the rule the alerts and reminders follow, so a course an entry of
            // another name silences ("US History" for "US History Honors") does not
            // read as on.
            rows.append({course.name, !CourseMute::isMuted(course.name, m_muted)});
    }
    // Compared with the state after setRows(), so the signal goes out only when the list turns
    // empty or stops being empty.
    const bool had = hasCourses();
    m_courses.setRows(rows);
    if (had != hasCourses())
        Q_EMIT hasCoursesChanged();
}

void NotificationsPaneModel::permissionAction()
{
    if (!m_manager)
        return;
    switch (permission()) {
    case NotificationManager::Permission::unknown:
        ask();
        break;
    case NotificationManager::Permission::allowed:
        // Takes its own guarded pointer, as the pane returns without waiting for the test to be
        // sent.
        [](QPointer<NotificationManager> m) -> QCoro::Task<> {
            if (m)
                co_await m->sendTest();
        }(m_manager);
        break;
    case NotificationManager::Permission::denied:
        m_manager->openSystemSettings();
        break;
    }
}

void NotificationsPaneModel::ask()
{
    if (!m_manager)
        return;
    [](QPointer<NotificationManager> m) -> QCoro::Task<> {
        if (m)
            co_await m->ask();
    }(m_manager);
}

void NotificationsPaneModel::reschedule()
{
    reschedule(m_manager, store());
}

void NotificationsPaneModel::reschedule(NotificationManager *manager, const BrevantStore *store)
{
    // A demo store returns here, so its schedule does not reach the manager.
    if (!manager || !store || store->isDemo())
        return;
    // Runs on its own; the pane does not wait for it.
    [](QPointer<NotificationManager> m, QList<DaySchedule> days) -> QCoro::Task<> {
        // The days were collected before the coroutine started and belong to it, so it does not
        // need the store while it waits.
        if (m)
            co_await m->rescheduleBlocks(std::move(days));
    }(manager, store->scheduleBrowser().accountScheduleDays());
}

void NotificationsPaneModel::setNewGrades(bool on)
{
    // Asks only when the switch goes from off to on; turning it off or storing the same value
    // again does not.
    if (storeSetting(settings(), &Settings::notifyNewGrades, &Settings::setNotifyNewGrades, on) && on)
        ask();
}

void NotificationsPaneModel::setMissing(bool on)
{
    if (storeSetting(settings(), &Settings::notifyMissing, &Settings::setNotifyMissing, on) && on)
        ask();
}

void NotificationsPaneModel::setBlocks(bool on)
{
    if (!storeSetting(settings(), &Settings::notifyBlocks, &Settings::setNotifyBlocks, on))
        return;
    // The reschedule does not wait for the answer: a permission still
    // unsettled schedules nothing until the next reschedule.
    if (on)
        ask();
    // Runs for off as well as on, so the manager gets to act on the new setting either way.
    reschedule();
}

void NotificationsPaneModel::setLeadChoice(int index)
{
    if (index < 0 || index >= leadMinutes().size())
        return;
    // Index 1 stores 2 minutes. The range check above keeps at() within the list, also for the -1
    // that leadIndex() can give.
    if (storeSetting(settings(), &Settings::notifyBlockLead, &Settings::setNotifyBlockLead, leadMinutes().at(index)))
        reschedule();
}

void NotificationsPaneModel::setQuiet(bool on)
{
    if (storeSetting(settings(), &Settings::quietHoursEnabled, &Settings::setQuietHoursEnabled, on))
        reschedule();
}

void NotificationsPaneModel::setQuietStart(int hour)
{
    // Hours run from 0 to 23. Start and end are not compared with each other, so 22 and 6 are
    // passed on as given.
    if (hour >= 0 && hour < 24 && storeSetting(settings(), &Settings::quietStart, &Settings::setQuietStart, hour))
        reschedule();
}

void NotificationsPaneModel::setQuietEnd(int hour)
{
    if (hour >= 0 && hour < 24 && storeSetting(settings(), &Settings::quietEnd, &Settings::setQuietEnd, hour))
        reschedule();
}

void NotificationsPaneModel::setSkipWeekends(bool on)
{
    if (storeSetting(settings(), &Settings::skipWeekends, &Settings::setSkipWeekends, on))
        reschedule();
}

void NotificationsPaneModel::setCourseOn(int row, bool on)
{
    if (row < 0 || row >= m_courses.size() || !settings())
        return;
    const QString name = m_courses.rows().at(row).name;
    QSet<QString> muted = settings()->mutedCourseSet();
    if (on) {
        // Every entry that silences this course goes, or it would stay muted.
        for (auto it = muted.begin(); it != muted.end();)
            it = CourseMute::isMuted(name, {*it}) ? muted.erase(it) : std::next(it);
    } else
        muted.insert(name);
    // The rows are not touched here: the pane follows mutedCoursesChanged, which the constructor
    // registered.
    settings()->setMutedCourseSet(muted);
    reschedule();
}
