#include "TodayModel.h"

#include "TodayFormat.h"
#include "data/ScheduleCache.h"
#include "util/DayText.h"
#include "views/Rebind.h"

#include <QLocale>
#include <QTimeZone>

namespace {

QDateTime startOfDay(const QDateTime &moment)
{
    return QDateTime(moment.date(), QTime(0, 0), moment.timeZone());
}

QString roomPart(const BellBlock &block)
{
    return block.room.isEmpty() ? QString() : QStringLiteral(" · Room ") + block.room;
}

} // namespace

TodayModel::TodayModel(QObject *parent)
    : ViewModel(parent)
{
    follow({&Settings::showSecondsChanged, &Settings::use24HourChanged});
    connect(this, &ViewModel::storeChanged, this, &TodayModel::watchStore);
}

bool TodayModel::isWeekend(const QDate &date)
{
    return !QLocale().weekdays().contains(Qt::DayOfWeek(date.dayOfWeek()));
}

QDate TodayModel::stepped(const QDate &from, int delta)
{
    QDate d = from;
    // A week always holds a weekday; the bound only guards a locale without any.
    for (int i = 0; i < 7; ++i) {
        d = d.addDays(delta);
        if (!isWeekend(d))
            return d;
    }
    return from.addDays(delta);
}

QString TodayModel::blockSubtitle(const BellBlock &block)
{
    QStringList parts;
    if (!block.room.isEmpty())
        parts << QStringLiteral("Room ") + block.room;
    if (!block.teacher.isEmpty())
        parts << block.teacher;
    return parts.join(QStringLiteral(" · "));
}

double TodayModel::progress(const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    const double total = start.msecsTo(end) / 1000.0;
    if (total <= 0)
        return 0;
    return std::clamp(start.msecsTo(now) / 1000.0 / total, 0.0, 1.0);
}

TodayModel::Hero TodayModel::nowCard(const ScheduleStatus &status, const QDateTime &now, const QList<Course> &courses,
                                     const QList<DaySchedule> &days, const Settings &settings)
{
    using Kind = ScheduleStatus::Kind;
    const auto seconds = [&](const QDateTime &until) {
        return TodayFormat::clock(now.msecsTo(until) / 1000.0, settings);
    };
    Hero hero;
    switch (status.kind) {
    case Kind::noSchool:
        return {};
    case Kind::beforeSchool: {
        const BellBlock &first = *status.block;
        hero = {QStringLiteral("Good morning"), QStringLiteral("School starts soon"),
                first.name + TodayFormat::classAfterName(first) + roomPart(first), seconds(first.start),
                QStringLiteral("until ") + first.name, -1, ViewTint::Blue, QStringLiteral("sunrise.fill"), {}};
        break;
    }
    case Kind::inBlock: {
        const BellBlock &block = *status.block;
        const std::optional<Course> course = TimelineModel::course(block, courses);
        hero = {block.name, TodayFormat::blockTitle(block), blockSubtitle(block), seconds(block.end),
                QStringLiteral("left"), progress(block.start, block.end, now),
                course ? ViewTint::of(course->tint) : ViewTint::Gray,
                course ? course->symbol : TimelineModel::fallbackSymbol(block),
                status.next ? TodayFormat::nextLine(*status.next, block, settings) : QString()};
        break;
    }
    case Kind::passing: {
        const BellBlock &next = *status.next;
        hero = {QStringLiteral("Between blocks"), QStringLiteral("Passing Time"),
                QStringLiteral("Head to ") + TodayFormat::blockTitle(next) + roomPart(next), seconds(next.start),
                QStringLiteral("until ") + next.name, progress(*status.from, next.start, now), ViewTint::Orange,
                QStringLiteral("figure.walk"), {}};
        break;
    }
    case Kind::lunch: {
        const BellBlock &next = *status.next;
        hero = {QStringLiteral("Between Block 3 and Block 4"), QStringLiteral("Lunch"),
                QStringLiteral("Next: ") + next.name + TodayFormat::classAfterName(next) + roomPart(next),
                seconds(next.start), QStringLiteral("left"), progress(*status.from, next.start, now),
                ViewTint::Green, QStringLiteral("fork.knife"), {}};
        break;
    }
    case Kind::afterSchool:
        hero = {QStringLiteral("That's a wrap"), QStringLiteral("School's out"),
                TodayFormat::nextSchoolDayLine(now, days, now, settings)
                    .value_or(QStringLiteral("Enjoy the rest of your day.")),
                {}, {}, -1, ViewTint::Purple, QStringLiteral("moon.stars.fill"), {}};
        break;
    }
    hero.eyebrow = hero.eyebrow.toUpper();
    return hero;
}

QList<DaySchedule> TodayModel::days() const
{
    if (!store())
        return {};
    // The store's copy of the cache, which follows a change of account: one read
    // here would go on naming the classes of the account signed in before.
    const ScheduleBrowser &browser = store()->scheduleBrowser();
    return browser.syncedDays().isEmpty() ? browser.cachedDays() : browser.syncedDays();
}

std::optional<DaySchedule> TodayModel::day() const
{
    return store() ? store()->scheduleBrowser().schedule(m_selected) : std::nullopt;
}

bool TodayModel::isToday() const
{
    return m_selected.date() == m_now.date();
}

QString TodayModel::letterText() const
{
    const std::optional<DaySchedule> d = day();
    return d && d->letter ? *d->letter + QStringLiteral(" Day") : QString();
}

QString TodayModel::dateText() const
{
    return DayText::longDate(isToday() ? m_now.date() : m_selected.date(), DayText::Weekday);
}

QString TodayModel::clockText() const
{
    return isToday() && settings() ? settings()->time(m_now) : QString();
}

bool TodayModel::nowVisible() const
{
    const std::optional<DaySchedule> d = day();
    return isToday() && d && d->isSchoolDay();
}

QString TodayModel::timelineTitle() const
{
    return isToday() ? QStringLiteral("Today's schedule") : QStringLiteral("Schedule");
}

void TodayModel::appeared()
{
    requestDay();
    recompute();
}

void TodayModel::tick()
{
    tick(now());
}

void TodayModel::tick(const QDateTime &now)
{
    m_now = now;
    recompute();
}

void TodayModel::step(int delta)
{
    select(QDateTime(stepped(m_selected.date(), delta), QTime(0, 0), m_selected.timeZone()));
}

void TodayModel::goToday()
{
    select(startOfDay(now()));
}

void TodayModel::select(const QDateTime &day)
{
    if (day == m_selected)
        return;
    m_selected = day;
    m_retried = false;
    Q_EMIT selectedChanged();
    requestDay();
    recompute();
}

void TodayModel::requestDay()
{
    if (!store())
        return;
    m_askedFor = m_selected;
    // The store drops an ask while another fetch runs; fire and forget.
    [](QPointer<BrevantStore> s, QDateTime day) -> QCoro::Task<> {
        if (s)
            co_await s->scheduleBrowser().loadSchedule(day);
    }(store(), m_selected);
}

void TodayModel::openRow(int index)
{
    const QString course = m_timeline.courseAt(index);
    if (!course.isEmpty() && navigator())
        navigator()->setOpenCourse(course);
}

void TodayModel::refresh()
{
    // The page opens on today, as the store's clock has it.
    if (store() && !m_selected.isValid()) {
        if (!m_now.isValid())
            m_now = now();
        m_selected = startOfDay(now());
        Q_EMIT selectedChanged();
    }
    recompute();
}

void TodayModel::watchStore()
{
    disconnectAll(m_storeConnections);
    if (!store())
        return;
    ScheduleBrowser &browser = store()->scheduleBrowser();
    m_loadingDay = browser.loadingScheduleDay();
    m_storeConnections = {
        connect(&browser, &ScheduleBrowser::loadingScheduleDayChanged, this, [this] {
            const std::optional<QDateTime> loading = store()->scheduleBrowser().loadingScheduleDay();
            const std::optional<QDateTime> ended = loading ? std::nullopt : m_loadingDay;
            m_loadingDay = loading;
            // Fast stepping: the ask for the day finally selected may have been
            // dropped while another day loaded. Ask once more when that ends. A
            // fetch of the selected day itself was the ask: when it failed, asking
            // again would only send a failing portal a second request and show
            // the loading card twice.
            if (!loading && ended != m_selected && !m_retried && !day() && m_askedFor == m_selected) {
                m_retried = true;
                requestDay();
            }
            recompute();
        }),
        connect(&browser, &ScheduleBrowser::scheduleErrorChanged, this, &TodayModel::recompute),
        // At a start the page asks before the first sync is in, while the store
        // fetches nothing or finds the day among the made-up student's. The sync
        // may then come without the day (the portal's bell page failed for it):
        // ask again, or the page would call a school day a day off until it was
        // left and opened again.
        connect(store(), &BrevantStore::isLiveChanged, this, &TodayModel::askIfMissing),
        connect(store(), &BrevantStore::scheduleChanged, this, &TodayModel::askIfMissing),
    };
}

void TodayModel::askIfMissing()
{
    // The store fetches only a day it does not hold, and never twice at once.
    if (m_selected.isValid() && !day())
        requestDay();
}

void TodayModel::recompute()
{
    // Every time and countdown reads in the settings' format.
    if (!settings())
        return;
    const Settings &format = *settings();
    static const QList<Course> noCourses;
    const QList<Course> &courses = store() ? store()->data().courses : noCourses;
    const std::optional<DaySchedule> d = day();
    const bool today = isToday();

    Hero hero;
    if (nowVisible())
        hero = nowCard(ScheduleStatus::at(m_now, *d), m_now, courses, days(), format);

    ScheduleCard card = ScheduleCard::MessageCard;
    QString message;
    const bool weekend = isWeekend(m_selected.date());
    // A weekday whose schedule could not be fetched is not a day off: saying
    // "No school today" would tell the student a failure as a fact.
    const bool failed = !d && !weekend && store() && store()->scheduleBrowser().scheduleError();
    if (d && d->isSchoolDay()) {
        card = ScheduleCard::TimelineCard;
        m_timeline.setRows(TimelineModel::rows(*d, today ? std::optional(m_now) : std::nullopt, courses, format));
    } else if (store() && store()->scheduleBrowser().loadingScheduleDay() == m_selected) {
        card = ScheduleCard::LoadingCard;
    } else if ((today && !failed) || d || weekend) {
        card = ScheduleCard::NoSchoolCard;
        QString subtitle;
        if (today)
            subtitle = TodayFormat::nextSchoolDayLine(m_now, days(), m_now, format).value_or(QString());
        if (subtitle.isEmpty())
            subtitle = days().isEmpty() ? QStringLiteral("Sync with Genesis to load your bell schedule.")
                                        : QStringLiteral("Enjoy the day off.");
        hero = {(weekend ? QStringLiteral("Weekend") : QStringLiteral("Day off")).toUpper(),
                today ? QStringLiteral("No school today") : QStringLiteral("No school this day"), subtitle, {}, {}, -1,
                ViewTint::Teal, QStringLiteral("sun.max.fill"), {}};
    } else if (store() && store()->scheduleBrowser().scheduleError()) {
        message = *store()->scheduleBrowser().scheduleError();
    } else if (store() && store()->isDemo()) {
        message = QStringLiteral("The sample schedule only covers the next school week.");
    } else if (store() && store()->isLive()) {
        message = QStringLiteral("No schedule for this day yet.");
    } else {
        message = QStringLiteral("Connect Genesis to see other days.");
    }
    m_card = card;
    m_message = message;
    m_hero = hero;
    Q_EMIT ticked();
}
