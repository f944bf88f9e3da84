/*
 * Lets a test play the desktop portal's settings and file chooser over D-Bus from inside its own
 * process. A client arrives through the private server opened by the constructor or through a bus
 * the object was published on, and both routes lead to the same object path. Setting reads are
 * answered from a table, while chooser calls are recorded and get their result later, as a signal.
 * Acceptance of a connection and the delayed signal both depend on a running Qt event loop, so the
 * test has to keep one turning.
 */
#include "FakeDesktopPortal.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QTimer>
#include <QUuid>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// "name|pattern|pattern" for one (sa(us)) filter.
QString readFilter(const QDBusArgument &argument)
{
    // The argument is a cursor, so fields must be taken in exactly the order they were sent. A
    // filter ("PDF", [(0, "*.pdf"), (0, "*.PDF")]) comes out as "PDF|*.pdf|*.PDF".
    QStringList parts;
    QString name;
    argument.beginStructure();
    argument >> name;
    parts << name;
    argument.beginArray();
    while (!argument.atEnd()) {
        // Not used in the result, but it has to be extracted to move the cursor on to the pattern.
        uint kind = 0;
        QString pattern;
        argument.beginStructure();
        argument >> kind >> pattern;
        argument.endStructure();
        parts << pattern;
    }
    argument.endArray();
    argument.endStructure();
    return parts.join(QLatin1Char('|'));
}

} // namespace

// The portal's org.freedesktop.portal.FileChooser beside its settings.
class FakeFileChooser : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    // As a child of the portal, the adaptor is exported together with it by ExportAdaptors and
    // deleted with it, so m_portal stays valid for the adaptor's whole life.
    explicit FakeFileChooser(FakeDesktopPortal *portal)
        : QDBusAbstractAdaptor(portal)
        , m_portal(portal)
    {
    }

public Q_SLOTS:
    // Qt fills in the trailing QDBusMessage itself; it is not one of the arguments the client
    // sends.
    QDBusObjectPath SaveFile(const QString &parent, const QString &title, const QVariantMap &options,
                             const QDBusMessage &message)
    {
        return request(QStringLiteral("SaveFile"), parent, title, options, message);
    }
    QDBusObjectPath OpenFile(const QString &parent, const QString &title, const QVariantMap &options,
                             const QDBusMessage &message)
    {
        return request(QStringLiteral("OpenFile"), parent, title, options, message);
    }

private:
    QDBusObjectPath request(const QString &method, const QString &parent, const QString &title,
                            const QVariantMap &options, const QDBusMessage &message)
    {
        FakeDesktopPortal::ChooserRequest seen{method, parent, title, options, {}, {}};
        if (options.contains(QStringLiteral("filters"))) {
            // A nested type inside an option's variant arrives still marshalled, so the list is
            // unpacked by hand, one filter per round.
            const QDBusArgument filters = options.value(QStringLiteral("filters")).value<QDBusArgument>();
            filters.beginArray();
            while (!filters.atEnd())
                seen.filters << readFilter(filters);
            filters.endArray();
        }
        if (options.contains(QStringLiteral("current_filter")))
            seen.currentFilter = readFilter(options.value(QStringLiteral("current_filter")).value<QDBusArgument>());
        // The message's service is the caller's unique bus name, from which the handle is built;
        // it is empty on a peer connection.
        return QDBusObjectPath(m_portal->chooserRequest(std::move(seen), message.service()));
    }

    FakeDesktopPortal *m_portal;
};

// Qt keeps connection names for the whole process, so the random part lets several fakes exist
// side by side.
FakeDesktopPortal::FakeDesktopPortal(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QDBusServer>())
    , m_clientName(QStringLiteral("fake-portal-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Each accepted connection gets the same object exported and is kept, since signals and error
    // replies are sent through it.
    QObject::connect(m_server.get(), &QDBusServer::newConnection, this, [this](const QDBusConnection &accepted) {
        QDBusConnection connection(accepted);
        connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors);
        m_accepted.append(connection);
    });
}

FakeDesktopPortal::~FakeDesktopPortal()
{
    // Published connections came from the caller, so only the name and the object are withdrawn
    // from them; the peer connections made here are closed outright.
    for (QDBusConnection connection : std::as_const(m_published)) {
        connection.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        connection.unregisterObject(kPath);
    }
    QDBusConnection::disconnectFromPeer(m_clientName);
    for (const QDBusConnection &connection : std::as_const(m_accepted))
        QDBusConnection::disconnectFromPeer(connection.name());
}

QDBusConnection FakeDesktopPortal::connect()
{
    // This returns before the server has accepted. Acceptance is delivered by the event loop, so
    // events are processed in slices of up to 20 ms for at most 5 seconds. When the time runs out,
    // the client is returned all the same.
    QDBusConnection client = QDBusConnection::connectToPeer(m_server->address(), m_clientName);
    QDeadlineTimer deadline(5000);
    while (m_accepted.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return client;
}

void FakeDesktopPortal::setValue(const QString &ns, const QString &key, const QVariant &value)
{
    // The newline keeps namespace and key apart, and Read() must join them in the same way.
    // Storing a value sends no signal.
    m_values.insert(ns + QLatin1Char('\n') + key, value);
}

void FakeDesktopPortal::announce(const QString &ns, const QString &key, const QVariant &value)
{
    // Only the signal is sent and the table stays as it was, so a test that wants later reads to
    // agree must call setValue() too.
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << ns << key << QVariant::fromValue(QDBusVariant(value));
    for (const QDBusConnection &connection : std::as_const(m_accepted))
        QDBusConnection(connection).send(signal);
}

QDBusVariant FakeDesktopPortal::Read(const QString &ns, const QString &key, const QDBusMessage &message)
{
    // Counted before the silent check, so reads() includes calls that never got an answer.
    ++m_reads;
    if (silent) {
        // A delayed reply tells Qt not to send the return value, so the empty variant below never
        // reaches the caller.
        message.setDelayedReply(true);
        m_unanswered.append(message);
        return {};
    }
    const auto found = m_values.constFind(ns + QLatin1Char('\n') + key);
    if (found == m_values.cend()) {
        // Delayed here as well, so that the error sent by hand is the call's only reply.
        message.setDelayedReply(true);
        if (!m_accepted.isEmpty())
            QDBusConnection(m_accepted.first()).send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found")));
        return {};
    }
    // The portal wraps the value in a variant inside the variant reply.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
}

bool FakeDesktopPortal::publish(const QDBusConnection &bus)
{
    QDBusConnection connection(bus);
    // The object goes up before the name, so a client that sees the name appear already finds the
    // object behind it.
    if (!connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors)
        || !connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
        return false;
    m_published.append(connection);
    return true;
}

void FakeDesktopPortal::offerFileChooser()
{
    new FakeFileChooser(this);
}

void FakeDesktopPortal::setChooserAnswer(uint code, const QStringList &uris)
{
    // Both values are copied into the response when a request arrives, so a change affects only
    // later requests. Until this is called, requests end as cancelled.
    m_chooserCode = code;
    m_chooserUris = uris;
}

QString FakeDesktopPortal::chooserRequest(ChooserRequest request, const QString &caller)
{
    // The portal names the request after its caller's unique bus name and the
    // token the caller chose; a peer connection has no bus name.
    QString sender = caller.isEmpty() ? QStringLiteral("peer") : caller.mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString token = request.options.value(QStringLiteral("handle_token")).toString();
    // Caller ":1.42" with token "t7" loses its colon and swaps the dot, giving
    // "/org/freedesktop/portal/desktop/request/1_42/t7".
    const QString handle = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    // The move empties the request, so the token has to be read before it.
    m_chooserRequests.append(std::move(request));
    QDBusMessage response = QDBusMessage::createSignal(handle, QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Response"));
    response << m_chooserCode << QVariantMap{{QStringLiteral("uris"), m_chooserUris}};
    // After the call's reply, as when the student closes the window later.
    QTimer::singleShot(20, this, [this, response] {
        // Sent on every connection; the handle in the signal's path tells a client whether the
        // response is its own.
        for (const QDBusConnection &connection : m_accepted + m_published)
            QDBusConnection(connection).send(response);
    });
    return handle;
}

#include "FakeDesktopPortal.moc"
