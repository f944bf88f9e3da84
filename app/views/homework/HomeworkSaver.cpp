#include "HomeworkSaver.h"

#include "ai/ChatTurn.h"
#include "ai/GeminiCancelToken.h"
#include "ai/GeminiCancelled.h"
#include "ai/HomeworkContext.h"
#include "clock/ContinuousClock.h"
#include "store/BrevantStore.h"

#include <QCoro/QCoroSignal>

#include <exception>
#include <memory>

namespace {

// Who won the race between the model call and the timer. Shared with both
// children, so a late loser still has something to report to.
class Race : public QObject
{
    Q_OBJECT
public:
    bool decided = false;
    bool modelEnded = false;
    std::optional<QStringList> bullets;
    std::exception_ptr error;

    void win(QStringList list)
    {
        if (decided)
            return;
        decided = true;
        bullets = std::move(list);
        Q_EMIT winnerKnown();
    }
    void fail(std::exception_ptr thrown)
    {
        if (decided)
            return;
        decided = true;
        error = std::move(thrown);
        Q_EMIT winnerKnown();
    }

Q_SIGNALS:
    void winnerKnown();
    void modelFinished();
};

// Built outside the coroutine: GCC 12 cannot keep a string literal's array in a coroutine frame.
QList<ChatTurn> noteTurns(const QString &course, const QString &note)
{
    return {ChatTurn{QUuid::createUuid(), ChatTurn::Role::user,
                     QStringLiteral("Class: ") + course + QStringLiteral("\nNote: ") + note, {}}};
}

QCoro::Task<> askModel(std::shared_ptr<Race> race, QString note, QString course, GeminiClient client,
                       QPointer<GeminiCancelToken> cancel)
{
    try {
        const GeminiClient::Answer answer =
            co_await client.generateReporting(HomeworkContext::notePrompt, noteTurns(course, note),
                                              GeminiClient::Reasoning::quick, GeminiClient::ProgressHandler(),
                                              GeminiClient::EventHandler(), cancel);
        // Half an answer would drop tasks the student wrote down.
        if (answer.cutOff)
            throw *answer.cutOff;
        race->win(HomeworkContext::parseBullets(answer.text, note));
    } catch (...) {
        race->fail(std::current_exception());
    }
    race->modelEnded = true;
    Q_EMIT race->modelFinished();
}

QCoro::Task<> runTimer(std::shared_ptr<Race> race, ContinuousClock &clock)
{
    co_await clock.sleepFor(HomeworkSaver::timeout);
    race->fail(std::make_exception_ptr(GeminiCancelled()));
}

QDateTime startOfDay(const QDateTime &moment)
{
    return moment.toLocalTime().date().startOfDay();
}

} // namespace

const QString HomeworkSaver::failedNotice = QStringLiteral("Couldn't reach Gemini, so Brevant made the list itself.");
const QString HomeworkSaver::addedNotice = QStringLiteral("Added. Check it off when you're done.");

HomeworkSaver::HomeworkSaver(BrevantStore &store, GeminiAccess &gemini, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_gemini(gemini)
{
}

void HomeworkSaver::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

bool HomeworkSaver::save(const QString &text, const Form &pressed, FormReader current, Finished finished)
{
    const QString note = text.trimmed();
    if (note.isEmpty() || m_busy)
        return false;
    setBusy(true);
    // Runs on by itself; a save without a model step ends before this returns.
    run(note, pressed, std::move(current), std::move(finished));
    return true;
}

QCoro::Task<QStringList> HomeworkSaver::organize(QString note, QString course, GeminiClient client,
                                                 ContinuousClock &clock)
{
    auto race = std::make_shared<Race>();
    GeminiCancelToken cancel;
    askModel(race, note, course, std::move(client), &cancel);
    // The clock's sleep cannot be interrupted: a timer that loses ends on its
    // own later and finds the race decided.
    runTimer(race, clock);
    if (!race->decided)
        co_await qCoro(race.get(), &Race::winnerKnown);
    cancel.cancel();
    if (!race->modelEnded)
        co_await qCoro(race.get(), &Race::modelFinished);
    if (race->bullets)
        co_return *race->bullets;
    std::rethrow_exception(race->error);
}

bool HomeworkSaver::place(QList<HomeworkEntry> &list, HomeworkEntry entry)
{
    for (HomeworkEntry &existing : list) {
        if (existing.id == entry.id) {
            entry.done = existing.done;
            entry.created = existing.created;
            existing = std::move(entry);
            return false;
        }
    }
    list.append(std::move(entry));
    return true;
}

QCoro::Task<> HomeworkSaver::run(QString note, Form pressed, FormReader current, Finished finished)
{
    QPointer<HomeworkSaver> self(this);
    HomeworkStore &homework = m_store.homeworkStore();
    const QString account = homework.files().account();
    const bool demo = m_store.isDemo();
    const QStringList local = HomeworkContext::localBullets(note);

    QStringList bullets = local;
    std::optional<QString> notice;
    const std::optional<GeminiClient> client = demo ? std::nullopt : m_gemini.client();
    if (client) {
        try {
            bullets = co_await organize(note, pressed.course, *client, m_store.clock());
        } catch (...) {
            notice = failedNotice;
            bullets = local;
        }
        // The program closed meanwhile.
        if (!self)
            co_return;
    }
    if (bullets.isEmpty())
        bullets = {note};

    const Form form = (current ? current() : std::nullopt).value_or(pressed);
    HomeworkEntry entry;
    entry.id = form.editing.value_or(QUuid::createUuid());
    entry.course = form.course;
    entry.date = form.given;
    if (form.hasDue)
        entry.due = startOfDay(form.due);
    entry.raw = note;
    entry.bullets = bullets;
    const QDateTime now = m_store.now();
    entry.created = now;

    bool appended = false;
    if (homework.files().account() == account && m_store.isDemo() == demo) {
        QList<HomeworkEntry> list = homework.entries();
        appended = place(list, entry);
        homework.save(list);
    } else if (!demo) {
        // Another account or the demo took over the list while the model step
        // ran: the note still belongs to the account of the press.
        QList<HomeworkEntry> list = homework.files().load(account);
        appended = place(list, entry);
        homework.saveFor(account, list);
        if (homework.files().account() == account)
            m_store.changeHomeworkBeforeDemo([&entry](QList<HomeworkEntry> &aside) { place(aside, entry); });
    }
    // A note typed during the demo that ended meanwhile went with the demo's notes.
    if (appended && !notice)
        notice = addedNotice;

    if (finished)
        finished(notice);
    setBusy(false);
}

#include "HomeworkSaver.moc"
