/*
 * Lets the user pick a file through the desktop portal and turns the portal's asynchronous
 * protocol into a call that returns a path. saveFile and openFile prepare the options and pass
 * them to askPortal, which sends the request, runs a nested event loop until the outcome arrives
 * and converts the returned URI. Its optional result carries the decision between portal and
 * fallback: no value means the portal did not take the request, so the fallback dialog opens,
 * while an empty string is a final answer.
 */
#include "desktop/FileChooser.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <QWindow>

Q_LOGGING_CATEGORY(lcChooser, "brevant.desktop.chooser")

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The portal's filter, a(sa(us)): a name and its rules, each a kind (0: glob
// pattern, 1: MIME type) and the pattern.
struct FilterRule {
    uint kind = 0;
    QString pattern;
};
struct Filter {
    QString name;
    QList<FilterRule> rules;
};

// The order and nesting of what is streamed decide the D-Bus signature, here (us). The reading
// operator below has to mirror it.
QDBusArgument &operator<<(QDBusArgument &argument, const FilterRule &rule)
{
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, FilterRule &rule)
{
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}

// Gives (sa(us)): the name, then the array of rules, each written by the operator for FilterRule.
QDBusArgument &operator<<(QDBusArgument &argument, const Filter &filter)
{
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Filter &filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(FilterRule)
Q_DECLARE_METATYPE(Filter)

namespace {

// Has to run before a Filter inside the options is sent, because Qt can marshal a custom type in a
// variant only once it is registered. The static makes later calls free.
void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<FilterRule>();
        qDBusRegisterMetaType<QList<FilterRule>>();
        qDBusRegisterMetaType<Filter>();
        qDBusRegisterMetaType<QList<Filter>>();
        return true;
    }();
    Q_UNUSED(registered)
}

// The window the chooser belongs to, so the desktop keeps it above ours. Only
// X11 windows can be named without a protocol of their own; elsewhere the
// chooser comes without a parent.
QString parentWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    const QWindow *window = QGuiApplication::focusWindow();
    // The window id is written in hexadecimal without a prefix: 0x3a00007 gives "x11:3a00007".
    // Without a focused window the string is empty, as on other platforms.
    return window ? QStringLiteral("x11:") + QString::number(window->winId(), 16) : QString();
}

// Has the chooser open in `folder`, where it exists. The folder travels as
// bytes with a closing NUL, as the portal wants paths.
void startIn(QVariantMap &options, const QString &folder)
{
    if (QFileInfo(folder).isDir())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(QFileInfo(folder).absoluteFilePath()) + '\0');
}

// Where the portal will announce the outcome of a request made with `token`.
QString requestPath(const QString &uniqueName, const QString &token)
{
    if (uniqueName.isEmpty())
        return {};
    // For the unique name ":1.42" and the token "brevant7f" the path ends in
    // /request/1_42/brevant7f: the colon is dropped and dots, which an object path may not
    // contain, become underscores.
    QString sender = uniqueName.mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// Hears the portal's Response for one request.
class Response : public QObject
{
    Q_OBJECT
public:
    bool answered = false;
    uint code = 2;
    QVariantMap results;
    // Shared by three wake-ups: the end of the method call, the Response signal and the portal
    // leaving the bus. Whoever runs it must therefore check which of them happened.
    QEventLoop loop;

public Q_SLOTS:
    void response(uint responseCode, const QVariantMap &responseResults)
    {
        answered = true;
        code = responseCode;
        results = responseResults;
        loop.quit();
    }
};

} // namespace

FileChooser::FileChooser(QDBusConnection bus, Fallback fallback)
    : m_bus(std::move(bus))
    , m_fallback(std::move(fallback))
{
}

std::unique_ptr<FileDialogs> FileDialogs::system()
{
    return std::make_unique<FileChooser>(QDBusConnection::sessionBus(), FileChooser::qtDialogs());
}

FileChooser::Fallback FileChooser::qtDialogs()
{
    return {
        [](const QString &title, const QString &proposedPath, const QString &filter) {
            return QFileDialog::getSaveFileName(nullptr, title, proposedPath, filter);
        },
        [](const QString &title, const QString &folder, const QString &filter) {
            return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
        },
    };
}

std::pair<QString, QStringList> FileChooser::parseFilter(const QString &filter)
{
    // The first group is greedy and the second admits no parentheses, so only the last pair
    // counts: "Images (raw) (*.png *.jpg)" gives the name "Images (raw)" and the patterns *.png
    // and *.jpg.
    static const QRegularExpression named(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = named.match(filter);
    if (!match.hasMatch())
        return {filter.trimmed(), {filter.trimmed()}};
    return {match.captured(1).trimmed(), match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)};
}

QString FileChooser::saveFile(const QString &title, const QString &proposedPath, const QString &filter) const
{
    const QFileInfo proposed(proposedPath);
    QVariantMap options;
    options.insert(QStringLiteral("current_name"), proposed.fileName());
    // A bare file name has the path ".", so the chooser then starts in the working directory.
    if (!proposed.path().isEmpty())
        startIn(options, proposed.absolutePath());
    // Tests whether there is a value, not whether the path is empty; otherwise cancelling the
    // portal's chooser would bring up the fallback dialog as a second one.
    if (const std::optional<QString> chosen = askPortal(QStringLiteral("SaveFile"), title, options, filter))
        return *chosen;
    return m_fallback.save ? m_fallback.save(title, proposedPath, filter) : QString();
}

QString FileChooser::openFile(const QString &title, const QString &folder, const QString &filter) const
{
    QVariantMap options;
    options.insert(QStringLiteral("multiple"), false);
    if (!folder.isEmpty())
        startIn(options, folder);
    if (const std::optional<QString> chosen = askPortal(QStringLiteral("OpenFile"), title, options, filter))
        return *chosen;
    return m_fallback.open ? m_fallback.open(title, folder, filter) : QString();
}

std::optional<QString> FileChooser::askPortal(const QString &method, const QString &title, QVariantMap options,
                                              const QString &filter) const
{
    if (!m_bus.isConnected())
        return std::nullopt;
    registerTypes();
    // connect and disconnect are not const while this method is; the copy refers to the same
    // underlying connection.
    QDBusConnection bus = m_bus;

    if (!filter.isEmpty()) {
        const auto [name, patterns] = parseFilter(filter);
        Filter portalFilter{name, {}};
        for (const QString &pattern : patterns)
            portalFilter.rules.append({0, pattern});
        options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<Filter>{portalFilter}));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(portalFilter));
    }
    // Id128 yields 32 hexadecimal digits without braces or hyphens, which makes the token valid as
    // the last element of an object path.
    const QString token = QStringLiteral("brevant") + QUuid::createUuid().toString(QUuid::Id128);
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);

    // Listening before asking: the answer may come before the call's reply. A
    // private connection to a portal has no bus names to tell senders apart.
    const QString sender = bus.baseService().isEmpty() ? QString() : kService;
    Response response;
    QString listening;
    // Moves the subscription to another path, dropping the previous one first; an empty path only
    // unsubscribes.
    const auto listen = [&](const QString &path) {
        if (!listening.isEmpty())
            bus.disconnect(sender, listening, kRequest, QStringLiteral("Response"), &response,
                           SLOT(response(uint, QVariantMap)));
        listening = path;
        if (!listening.isEmpty())
            bus.connect(sender, listening, kRequest, QStringLiteral("Response"), &response,
                        SLOT(response(uint, QVariantMap)));
    };
    listen(requestPath(bus.baseService(), token));

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call << parentWindow() << title << options;
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, callTimeoutMs));
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &response.loop, &QEventLoop::quit);
    // An early Response quits the same loop, so it is run again until the call itself has
    // finished. The outcome is not lost meanwhile, since the slot has stored it in response.
    while (!watcher.isFinished())
        response.loop.exec();
    const QDBusMessage reply = watcher.reply();
    // A call that exceeds callTimeoutMs ends here too, as an error message. This is the only exit
    // after sending that lets the caller use its fallback.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCInfo(lcChooser) << "no file chooser portal:" << reply.errorName();
        listen({});
        return std::nullopt;
    }
    // An older portal picks its own request path.
    const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (handle != listening)
        listen(handle);

    // A portal that goes away while its chooser is open answers nothing.
    QDBusServiceWatcher gone(kService, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &response.loop, &QEventLoop::quit);
    // The Response may already have come while the call was pending; waiting for it again would
    // hang. No timeout applies here, because the user may take as long as they like to choose.
    if (!response.answered)
        response.loop.exec();
    listen({});
    // A portal that vanished, a cancelled chooser and any other non-zero code give an empty path
    // rather than nullopt, so no second dialog follows.
    if (!response.answered || response.code != 0)
        return QString();
    const QStringList uris = response.results.value(QStringLiteral("uris")).toStringList();
    const QUrl chosen = uris.isEmpty() ? QUrl() : QUrl(uris.constFirst());
    return chosen.isLocalFile() ? chosen.toLocalFile() : QString();
}

#include "FileChooser.moc"
