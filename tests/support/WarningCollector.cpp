/*
 * Swaps in a Qt message handler while a collector lives and files what passes through it into two
 * lists, all warnings and those from QML. Qt takes a plain function as handler, so lists and
 * earlier handler are globals shared by every collector. The constructor empties both lists before
 * installing; the destructor puts the earlier handler back and leaves the lists filled.
 */
#include "WarningCollector.h"

#include <QtGlobal>

namespace {

QStringList g_warnings;
QStringList g_qmlWarnings;
QtMessageHandler g_previous = nullptr;

bool fromQml(const QMessageLogContext &context, const QString &message)
{
    // A null category becomes an empty one, so the comparisons below stay valid.
    const QByteArray category(context.category ? context.category : "");
    return category == "qml" || category == "js" || message.contains(QLatin1String("qrc:/"))
           || message.contains(QLatin1String("QML")) || message.contains(QLatin1String("QQml"));
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        g_warnings.append(message);
        if (fromQml(context, message))
            g_qmlWarnings.append(message);
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

WarningCollector::WarningCollector()
{
    g_warnings.clear();
    g_qmlWarnings.clear();
    g_previous = qInstallMessageHandler(collect);
}

WarningCollector::~WarningCollector()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

const QStringList &WarningCollector::warnings() const
{
    return g_warnings;
}

std::string WarningCollector::text() const
{
    return g_warnings.join(QLatin1Char('\n')).toStdString();
}

const QStringList &WarningCollector::qmlWarnings() const
{
    return g_qmlWarnings;
}

std::string WarningCollector::qmlText() const
{
    return g_qmlWarnings.join(QLatin1Char('\n')).toStdString();
}
