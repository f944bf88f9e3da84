/*
 * Checks when SoftwareRendering::preferred() picks CPU drawing, given a device directory and an
 * environment. Both are passed in, so temporary directories stand for /dev and the machine's own
 * graphics hardware and variables play no part. The environment is weighed first, and the device
 * entries settle what it leaves open.
 */
#include "desktop/SoftwareRendering.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A /dev of its own with the given entries (paths relative to it).
struct Devices
{
    // Removes the directory when it is destroyed, so a Devices object must outlive the use of its
    // path.
    QTemporaryDir root;
    explicit Devices(std::initializer_list<const char *> entries)
    {
        for (const char *entry : entries) {
            const QString path = root.filePath(QString::fromLatin1(entry));
            // Creates the parent first: "dri/card0" needs the dri directory, while "nvidiactl"
            // sits directly in the root. Empty ordinary files are enough to act as devices here.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
        }
    }
};

QProcessEnvironment environment(std::initializer_list<std::pair<const char *, const char *>> values)
{
    // A default-constructed QProcessEnvironment is empty, not a copy of the system's.
    QProcessEnvironment result;
    for (const auto &[name, value] : values)
        result.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return result;
}

} // namespace

TEST(SoftwareRendering, ChosenOnlyWhereNothingCanDraw)
{
    const struct {
        const char *name;
        std::initializer_list<const char *> devices;
        bool software;
    } cases[] = {
        {"no device at all", {}, true},
        {"a display card without a render node", {"dri/card0"}, true},
        {"a render node", {"dri/card0", "dri/renderD128"}, false},
        {"a second render node only", {"dri/renderD129"}, false},
        {"the NVIDIA driver", {"nvidiactl", "nvidia0"}, false},
    };
    for (const auto &c : cases) {
        const Devices devices(c.devices);
        EXPECT_EQ(SoftwareRendering::preferred(devices.root.path(), QProcessEnvironment()), c.software) << c.name;
    }
}

TEST(SoftwareRendering, TheEnvironmentDecidesFirst)
{
    const Devices gpu({"dri/renderD128"});
    const Devices none({});
    const struct {
        const char *name;
        // path() returns a temporary; binding it here in a braced initialiser keeps it alive as
        // long as the array.
        const QString &devices;
        QProcessEnvironment environment;
        bool software;
    } cases[] = {
        {"CPU OpenGL asked for", gpu.root.path(), environment({{"LIBGL_ALWAYS_SOFTWARE", "1"}}), true},
        {"CPU OpenGL switched off", none.root.path(), environment({{"LIBGL_ALWAYS_SOFTWARE", "0"}}), true},
        {"CPU OpenGL false on a GPU", gpu.root.path(), environment({{"LIBGL_ALWAYS_SOFTWARE", "false"}}), false},
        {"the user's Qt Quick backend", none.root.path(), environment({{"QT_QUICK_BACKEND", "rhi"}}), false},
        {"the user's graphics API", none.root.path(), environment({{"QSG_RHI_BACKEND", "opengl"}}), false},
        {"the user's choice over CPU OpenGL", none.root.path(),
         environment({{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"QSG_RHI_BACKEND", "opengl"}}), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SoftwareRendering::preferred(c.devices, c.environment), c.software) << c.name;
}
