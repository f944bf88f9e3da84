#include "auth/PamAuthenticator.h"

#include "SystemLibrary.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcAuth, "brevant.auth")

const char *const kServices[] = {"brevant", "other"};

// PAM is loaded the first time the owner is asked for the password, not when the
// program starts: only the privacy lock needs it. Only its declarations are taken
// from its header; the calls go through the addresses looked up here.
struct Pam {
    decltype(&pam_start) start = nullptr;
    decltype(&pam_end) end = nullptr;
    decltype(&pam_authenticate) authenticate = nullptr;
    decltype(&pam_strerror) strerror = nullptr;
    bool available() const { return start && end && authenticate && strerror; }
};

Pam load()
{
    Pam pam;
    SystemLibrary library("libpam.so.0");
    const bool complete = library.resolve("pam_start", pam.start) && library.resolve("pam_end", pam.end)
        && library.resolve("pam_authenticate", pam.authenticate) && library.resolve("pam_strerror", pam.strerror);
    // Without it no transaction starts, which the callers report as authentication
    // not being available; the reason goes to the log.
    if (!complete)
        qCWarning(lcAuth) << "PAM could not be loaded from" << library.name() << ":" << qPrintable(library.error());
    return pam;
}

// The library, loaded on the first call from any thread.
const Pam &pam()
{
    static const Pam loaded = load();
    return loaded;
}

// Overwrites a buffer in a way the optimiser may not drop.
void wipe(void *data, size_t size)
{
    volatile unsigned char *p = static_cast<volatile unsigned char *>(data);
    while (size--)
        *p++ = 0;
}

struct ConversationData {
    const QByteArray *password;
};

// Answers PAM's hidden prompt with the password; any other question gets an
// empty answer, informational messages are ignored.
int converse(int count, const pam_message **messages, pam_response **responses, void *data)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    auto *replies = static_cast<pam_response *>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!replies)
        return PAM_BUF_ERR;
    const auto *conversation = static_cast<const ConversationData *>(data);
    for (int i = 0; i < count; ++i) {
        if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF) {
            const QByteArray &password = *conversation->password;
            char *copy = static_cast<char *>(std::malloc(size_t(password.size()) + 1));
            if (!copy) {
                for (int j = 0; j < i; ++j) {
                    if (replies[j].resp) {
                        wipe(replies[j].resp, std::strlen(replies[j].resp));
                        std::free(replies[j].resp);
                    }
                }
                std::free(replies);
                return PAM_BUF_ERR;
            }
            std::memcpy(copy, password.constData(), size_t(password.size()));
            copy[password.size()] = '\0';
            replies[i].resp = copy;
        } else if (messages[i]->msg_style == PAM_PROMPT_ECHO_ON) {
            replies[i].resp = strdup("");
        }
    }
    *responses = replies;
    return PAM_SUCCESS;
}

// Starts a PAM transaction for `user`, "brevant" first; nullptr when none starts.
pam_handle_t *startPam(const QByteArray &user, pam_conv *conversation)
{
    if (!pam().available())
        return nullptr;
    for (const char *service : kServices) {
        pam_handle_t *handle = nullptr;
        if (pam().start(service, user.constData(), conversation, &handle) == PAM_SUCCESS)
            return handle;
        if (handle)
            pam().end(handle, PAM_SYSTEM_ERR);
    }
    return nullptr;
}

struct Outcome {
    bool success = false;
    std::optional<QString> error;
};

Outcome check(const QByteArray &user, QByteArray &password)
{
    ConversationData data{&password};
    pam_conv conversation{&converse, &data};
    Outcome outcome;
    pam_handle_t *handle = startPam(user, &conversation);
    if (!handle) {
        outcome.error = QStringLiteral("Authentication is not available.");
    } else {
        const int rc = pam().authenticate(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
        outcome.success = rc == PAM_SUCCESS;
        if (!outcome.success)
            outcome.error = QString::fromLocal8Bit(pam().strerror(handle, rc));
        pam().end(handle, rc);
    }
    wipe(password.data(), size_t(password.size()));
    return outcome;
}

} // namespace

std::unique_ptr<OwnerAuthenticator> OwnerAuthenticator::system()
{
    return std::make_unique<PamAuthenticator>();
}

PamAuthenticator::PamAuthenticator()
    : m_user(currentUser())
{
}

QString PamAuthenticator::currentUser()
{
    // The account of the real user id, never an environment variable another
    // program could set.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

bool PamAuthenticator::canEvaluate()
{
    if (m_user.isEmpty())
        return false;
    QByteArray none;
    ConversationData data{&none};
    pam_conv conversation{&converse, &data};
    pam_handle_t *handle = startPam(m_user.toLocal8Bit(), &conversation);
    if (!handle)
        return false;
    pam().end(handle, PAM_SUCCESS);
    return true;
}

void PamAuthenticator::evaluate(QByteArray &password, Reply reply)
{
    // Move the bytes into a buffer of our own (not shared, so wiping it wipes
    // the only copy) and clear the caller's at once.
    QByteArray secret(password.constData(), password.size());
    wipe(password.data(), size_t(password.size()));
    password.clear();

    // Lives on the calling thread until the answer has been delivered there.
    auto *context = new QObject;
    const QByteArray user = m_user.toLocal8Bit();
    QThread *worker = QThread::create([user, secret = std::move(secret), reply, context]() mutable {
        const Outcome outcome = check(user, secret);
        QMetaObject::invokeMethod(
            context,
            [reply, outcome, context] {
                reply(outcome.success, outcome.error);
                context->deleteLater();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
