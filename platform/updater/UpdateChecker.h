#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

class QNetworkAccessManager;

// When automatic update checks run: the first soon after launch, then at this interval.
struct UpdateSchedule {
    std::chrono::milliseconds firstCheck = std::chrono::seconds(10);
    std::chrono::milliseconds interval = std::chrono::hours(24);
};

// Tells the user whether a newer Brevant exists. It reads a small JSON feed,
// {"version": "2.2", "address": "https://…", "notes": "…"}, from the address in
// BREVANT_UPDATE_FEED; it only informs: nothing is downloaded or run, and the
// download address opens in the browser only when the user asks for it.
//
// The feed must be https (plain http only to this machine); the download address
// must be https. Without a feed no request is ever made.
class UpdateChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool checking READ checking NOTIFY stateChanged)
    // None before any check, then the outcome of the last one.
    Q_PROPERTY(Result result READ result NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY stateChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY stateChanged)
    Q_PROPERTY(QString downloadAddress READ downloadAddress NOTIFY stateChanged)
    // Whether the update dialog should be on screen; the dialog clears it when closed.
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)

public:
    enum class Result { None, NotConfigured, UpToDate, UpdateAvailable, Failed };
    Q_ENUM(Result)

    using Schedule = UpdateSchedule;

    static constexpr qint64 maxFeedBytes = 64 * 1024;
    static constexpr std::chrono::seconds timeout{15};

    // BREVANT_UPDATE_FEED with surrounding white space removed; empty when unset.
    static QString feedFromEnvironment();

    // `feed` empty means no feed is configured. `currentVersion` is the running version.
    explicit UpdateChecker(QString feed, QString currentVersion, Schedule schedule = {}, QObject *parent = nullptr);
    ~UpdateChecker() override;

    // The user asked: the dialog comes up at once showing the check and then its
    // result, whatever it is. A check already running is not started twice.
    Q_INVOKABLE void checkForUpdates();
    // At launch: with a feed, a quiet check soon and then on the schedule. Quiet
    // checks change the state but bring the dialog up only for a version not yet
    // announced in this run; failures stay silent. Without a feed: nothing at all.
    void startAutomaticChecks();

    bool checking() const { return m_checking; }
    Result result() const { return m_result; }
    QString title() const;
    QString message() const { return m_message; }
    QString latestVersion() const { return m_latestVersion; }
    QString notes() const { return m_notes; }
    QString downloadAddress() const { return m_downloadAddress; }
    bool presented() const { return m_presented; }
    void setPresented(bool presented);

Q_SIGNALS:
    void stateChanged();
    void presentedChanged();
    // A check ended (with any result, also "not configured").
    void checkFinished();

public:
    // What a feed's body says to the running version; never fails, a bad body
    // gives `Failed` with its text.
    struct Outcome {
        Result result;
        QString message;
        QString version;
        QString notes;
        QString address;
    };
    Outcome read(const QByteArray &body) const;

private:
    QCoro::Task<> check(bool userInitiated);
    QCoro::Task<Outcome> fetch();
    void finish(const Outcome &outcome, bool userInitiated);
    void setChecking(bool checking);

    QString m_feed;
    QString m_currentVersion;
    Schedule m_schedule;
    QNetworkAccessManager *m_network;
    bool m_automaticStarted = false;
    bool m_checking = false;
    Result m_result = Result::None;
    QString m_message;
    QString m_latestVersion;
    QString m_notes;
    QString m_downloadAddress;
    QString m_announcedVersion;
    bool m_presented = false;
};
