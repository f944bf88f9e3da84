#include "TestEnvironment.h"
#include "fakes/MemorySecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

#ifdef BREVANT_HAS_QML
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(BrevantPlugin)
#endif

// Every test program starts here: the environment is pinned before Qt reads it,
// then an application object exists for event loops, timers and networking.
int main(int argc, char **argv)
{
    TestEnvironment::pinBeforeQt();
    ::testing::InitGoogleTest(&argc, argv);
    // No test reaches the real keyring unless it installs that store itself.
    MemorySecretStore::installFresh();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A GUI application object only where an area needs it (views, palettes).
    std::unique_ptr<QCoreApplication> app;
    if (qEnvironmentVariableIsSet("BREVANT_TEST_GUI"))
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const int rc = RUN_ALL_TESTS();
    app.reset();
    QDir(TestEnvironment::home()).removeRecursively();
    return rc;
}
