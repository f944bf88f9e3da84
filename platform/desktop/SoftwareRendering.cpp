/*
 * Decides from the environment first and the device nodes second: a backend named there ends the
 * question with false, then a request for software or the lack of a device gives true.
 */
#include "desktop/SoftwareRendering.h"

#include <QDir>

namespace {

bool isSet(const QProcessEnvironment &environment, const char *name)
{
    return !environment.value(QString::fromLatin1(name)).isEmpty();
}

// Unset, blank, "0" and "false" in any case mean no; other text, even "no", means yes.
bool asksForSoftware(const QProcessEnvironment &environment)
{
    const QString value = environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE")).trimmed();
    return !value.isEmpty() && value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

bool hasGraphicsDevice(const QDir &devices)
{
    const QDir dri(devices.filePath(QStringLiteral("dri")));
    // Device nodes are not regular files, so without QDir::System an entry such as renderD128
    // would be missed.
    if (!dri.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        return true;
    // The NVIDIA driver draws through its own device nodes, with or without
    // a render node next to them.
    return devices.exists(QStringLiteral("nvidiactl")) || devices.exists(QStringLiteral("nvidia0"));
}

} // namespace

bool SoftwareRendering::preferred(const QString &deviceRoot, const QProcessEnvironment &environment)
{
    if (isSet(environment, "QT_QUICK_BACKEND") || isSet(environment, "QSG_RHI_BACKEND"))
        return false;
    return asksForSoftware(environment) || !hasGraphicsDevice(QDir(deviceRoot));
}
