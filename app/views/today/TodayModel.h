#pragma once

#include "TimelineModel.h"
#include "data/ScheduleStatus.h"
#include "views/ViewModel.h"

#include <QDate>
#include <QDateTime>

#include <optional>

// The Today page: the selected school day, its header, and what each of its
// four sections shows at the current tick: the now card, the schedule card
// (or its loading, no-school and message states), the homework due and the
// tests coming up. The page calls tick() once a second.
class TodayModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TimelineModel *timeline READ timeline CONSTANT)
    Q_PROPERTY(QDateTime selected READ selected NOTIFY selectedChanged)
    // The instant of the last tick, which every section shows.
    Q_PROPERTY(QDateTime tickedAt READ tickedAt NOTIFY ticked)
    Q_PROPERTY(bool isToday READ isToday NOTIFY ticked)
    // Header.
    Q_PROPERTY(QString letterText READ letterText NOTIFY ticked)
    Q_PROPERTY(QString dateText READ dateText NOTIFY ticked)
    Q_PROPERTY(QString clockText READ clockText NOTIFY ticked)
    // Sections.
    Q_PROPERTY(bool nowVisible READ nowVisible NOTIFY ticked)
    Q_PROPERTY(ScheduleCard scheduleCard READ scheduleCard NOTIFY ticked)
    Q_PROPERTY(QString timelineTitle READ timelineTitle NOTIFY ticked)
    Q_PROPERTY(QString messageText READ messageText NOTIFY ticked)
    Q_PROPERTY(bool comingVisible READ isToday NOTIFY ticked)
    // The hero card: the now card, or the no-school card (never both at once).
    Q_PROPERTY(QString heroEyebrow READ heroEyebrow NOTIFY ticked)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY ticked)
    Q_PROPERTY(QString heroSubtitle READ heroSubtitle NOTIFY ticked)
    Q_PROPERTY(QString heroCountdown READ heroCountdown NOTIFY ticked)
    Q_PROPERTY(QString heroCountdownLabel READ heroCountdownLabel NOTIFY ticked)
    Q_PROPERTY(double heroProgress READ heroProgress NOTIFY ticked)
    Q_PROPERTY(ViewTint::Value heroTint READ heroTint NOTIFY ticked)
    Q_PROPERTY(QString heroSymbol READ heroSymbol NOTIFY ticked)
    Q_PROPERTY(QString heroFooter READ heroFooter NOTIFY ticked)

public:
    // Capitalised so QML can name them.
    enum class ScheduleCard { None, TimelineCard, LoadingCard, NoSchoolCard, MessageCard };
    Q_ENUM(ScheduleCard)

    // The whole content of a hero card; `progress` below 0 shows no bar, an
    // empty countdown no countdown column, an empty footer no footer.
    struct Hero {
        QString eyebrow, title, subtitle, countdown, countdownLabel;
        double progress = -1;
        ViewTint::Value tint = ViewTint::Gray;
        QString symbol, footer;
        bool operator==(const Hero &) const = default;
    };

    explicit TodayModel(QObject *parent = nullptr);

    TimelineModel *timeline() { return &m_timeline; }
    QDateTime selected() const { return m_selected; }
    QDateTime tickedAt() const { return m_now; }
    bool isToday() const;
    QString letterText() const;
    QString dateText() const;
    QString clockText() const;
    bool nowVisible() const;
    ScheduleCard scheduleCard() const { return m_card; }
    QString timelineTitle() const;
    QString messageText() const { return m_message; }
    const Hero &hero() const { return m_hero; }
    QString heroEyebrow() const { return m_hero.eyebrow; }
    QString heroTitle() const { return m_hero.title; }
    QString heroSubtitle() const { return m_hero.subtitle; }
    QString heroCountdown() const { return m_hero.countdown; }
    QString heroCountdownLabel() const { return m_hero.countdownLabel; }
    double heroProgress() const { return m_hero.progress; }
    ViewTint::Value heroTint() const { return m_hero.tint; }
    QString heroSymbol() const { return m_hero.symbol; }
    QString heroFooter() const { return m_hero.footer; }

    // The known school days: the synced ones, else the signed-in account's
    // schedule cache as the store keeps it (ScheduleBrowser::cachedDays).
    QList<DaySchedule> days() const;

    // The page was shown: ask for the day.
    Q_INVOKABLE void appeared();
    // One tick of the page's clock (the store's), or a given moment.
    Q_INVOKABLE void tick();
    void tick(const QDateTime &now);
    // The previous (-1) or next (+1) weekday; weekends are skipped.
    Q_INVOKABLE void step(int delta);
    // "Today" (Ctrl+T): back to the current day.
    Q_INVOKABLE void goToday();
    // A click on a timeline row: opens its course, if it has one.
    Q_INVOKABLE void openRow(int index);

    // The now card for `status`.
    static Hero nowCard(const ScheduleStatus &status, const QDateTime &now, const QList<Course> &courses,
                        const QList<DaySchedule> &days, const Settings &settings);
    // The now card's subtitle in a block, "Room 131 · Marchetti, Laura": the room
    // first, then the teacher, the empty ones left out. The timeline's line
    // (TimelineModel::details) names the teacher first.
    static QString blockSubtitle(const BellBlock &block);
    // The fraction of the span from `start` to `end` that has passed at `now`, within 0 to 1.
    static double progress(const QDateTime &start, const QDateTime &end, const QDateTime &now);
    // The first weekday `delta` days at a time from `from`, never `from` itself.
    static QDate stepped(const QDate &from, int delta);
    static bool isWeekend(const QDate &date);

Q_SIGNALS:
    void selectedChanged();
    void ticked();

protected:
    void refresh() override;

private:
    // Follows the schedule browser of the store set now, and only it.
    void watchStore();
    void select(const QDateTime &day);
    void requestDay();
    // Asks for the selected day again when the store turned live or its synced
    // days changed and the day is still unknown.
    void askIfMissing();
    void recompute();
    std::optional<DaySchedule> day() const;

    TimelineModel m_timeline;
    QDateTime m_now;
    QDateTime m_selected;
    ScheduleCard m_card = ScheduleCard::None;
    QString m_message;
    Hero m_hero;
    // The day last asked for, and whether the store may have dropped the ask
    // because another fetch was running.
    QDateTime m_askedFor;
    bool m_retried = false;
    // The day the store is fetching, kept to tell, when the fetch ends, whose it was.
    std::optional<QDateTime> m_loadingDay;
    QList<QMetaObject::Connection> m_storeConnections;
};
