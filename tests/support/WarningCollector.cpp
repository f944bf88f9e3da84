#include "WarningCollector.h"

#include <QtGlobal>

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

WarningCollector::WarningCollector()
{
    g_warnings.clear();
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
