#pragma once

#include "ai/GeminiClient.h"
#include "data/Homework.h"
#include "services/GeminiAccess.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class BrevantStore;
class ContinuousClock;

// Stores what the student typed on the Homework page as one note: split into
// bullets by Gemini when a key is saved and the demo is off (raced against a
// 12-second timer), else by the local splitter. One object for the program,
// so a save outlives the page that started it; one save at a time.
//
// A save keeps the account and demo state of the moment the button was
// pressed: when either changes before the note is stored, the note goes to
// that account's file (and to its notes put aside during a demo), never into
// the demo's notes or another account's.
class HomeworkSaver : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton HomeworkSaver.
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // What the entry form holds.
    struct Form {
        QString course;
        QDateTime given;
        bool hasDue = true;
        QDateTime due;
        std::optional<QUuid> editing;
    };
    // The form as it is now; none once the page is gone.
    using FormReader = std::function<std::optional<Form>()>;
    // Called when the note is stored, with the notice to show (none for a
    // quiet edit), before `busy` goes back to false.
    using Finished = std::function<void(const std::optional<QString> &notice)>;

    static const QString failedNotice;
    static const QString addedNotice;
    static constexpr std::chrono::seconds timeout{12};

    // The store, its clock and `gemini` (the key, the model and the service's
    // address) must outlive the saver.
    HomeworkSaver(BrevantStore &store, GeminiAccess &gemini, QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    // The Gemini access a save tidies notes through.
    GeminiAccess &gemini() const { return m_gemini; }

    // Saves `text` with the form's values: those of the press for the request,
    // those `current` gives when the entry is built (the press's when it gives
    // none). False, and nothing happens, when the trimmed note is empty or a
    // save runs already.
    bool save(const QString &text, const Form &pressed, FormReader current, Finished finished);

    // A note being written when the whole-window lock took the page away, with
    // the form around it; the page built after the lock opens takes it back.
    struct Held {
        Form form;
        QString text;
    };
    void hold(Held held) { m_held = std::move(held); }
    std::optional<Held> takeHeld() { return std::exchange(m_held, std::nullopt); }

    // The model step: the bullets of `client`'s answer, or a throw when the
    // call fails or `timeout` passes on `clock` first. The late loser is cancelled.
    static QCoro::Task<QStringList> organize(QString note, QString course, GeminiClient client, ContinuousClock &clock);

    // Puts `entry` in place of the first note with its id, keeping that note's
    // done state and creation time, or appends it; true when appended.
    static bool place(QList<HomeworkEntry> &list, HomeworkEntry entry);

Q_SIGNALS:
    void busyChanged();

private:
    QCoro::Task<> run(QString note, Form pressed, FormReader current, Finished finished);
    void setBusy(bool busy);

    BrevantStore &m_store;
    GeminiAccess &m_gemini;
    bool m_busy = false;
    std::optional<Held> m_held;
};
