#pragma once

#include "feedback/FeedbackError.h"
#include "settings/Profile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

// Sends one request from the Send Feedback page to the hosted feedback form as
// a single form-encoded POST: its kind, the message, an optional contact and a
// version line; nothing about grades or the portal account. Holds no state but
// the time of the last successful send, kept in the settings.
namespace FeedbackClient {

enum class Kind { bug, feature, other };

QList<Kind> allKinds();
// "Bug", "Feature idea", "Other".
QString toString(Kind kind);
// Only an exact, case-sensitive label; nullopt otherwise.
std::optional<Kind> kindFromString(const QString &text);
QString symbol(Kind kind);

inline constexpr int minimumLength = 5;
inline constexpr int maximumLength = 2000;
inline constexpr int cooldownSeconds = 60;
inline constexpr int transferTimeoutMs = 20000;
// The whole send, however slowly the form answers, ends within this.
inline constexpr int deadlineMs = 60000;
// The most of the form's answer that is read; its status alone tells the outcome.
inline constexpr qsizetype maxReplyBytes = 4096;

// The form's response endpoint: BREVANT_FEEDBACK_HOST (an origin such as
// "https://forms.example.com") + "/forms/d/e/" + BREVANT_FEEDBACK_FORM +
// "/formResponse"; a reserved example host and form id when they are unset.
QUrl formResponseURL();

// "Brevant <version> · <distribution> <version>" for the program's `appVersionText`,
// the distribution named by /etc/os-release (NAME and VERSION_ID); "dev" when
// the program has no version.
QString appVersion(const QString &appVersionText);
// The same line from the given os-release text.
QString appVersion(const QString &appVersionText, const QString &osRelease);

// User-perceived characters (grapheme clusters) of `text`.
int characterCount(const QString &text);
// White space and line breaks removed at both ends only.
QString trimmed(const QString &text);

// The time of the last successful send recorded in `settings`, or none.
std::optional<QDateTime> lastSentDate(const AppSettingsStore &settings);

// The request body from the four values exactly as passed (nothing trimmed):
// the four fields in order, values percent-encoded with only letters, marks,
// digits and "-._~" left as they are.
QByteArray body(Kind kind, const QString &message, const QString &contact, const QString &version);

// Throws FeedbackError (tooShort, tooLong, tooSoon in that order) when the
// message may not be sent now.
void validate(const QString &message, const QDateTime &now, const std::optional<QDateTime> &lastSent);

// Validates, posts and records the send in `settings` (which must outlive the
// send) with the version line of the program's `appVersionText`, reading the
// time from `now`; throws
// FeedbackError. `network` may be null (a manager of its own is used). Redirects must stay on https (or http to
// this machine). The form gets the POST once: a dropped connection is a network
// error, never a second copy of the request. A send still running after
// `deadline` ends as a network error that says the request timed out.
QCoro::Task<> send(AppSettingsStore &settings, Kind kind, QString message, QString contact, QString appVersionText,
                   Profile::NowSource now, QUrl endpoint = formResponseURL(),
                   QNetworkAccessManager *network = nullptr,
                   std::chrono::milliseconds deadline = std::chrono::milliseconds(deadlineMs));

} // namespace FeedbackClient
