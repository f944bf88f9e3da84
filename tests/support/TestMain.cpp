#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

#ifdef BREVANT_HAS_QML
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(BrevantPlugin)
Q_IMPORT_QML_PLUGIN(BrevantStylePlugin)
#endif

// Every test program starts here: the environment is pinned before Qt reads it,
// then an application object exists for event loops, timers and networking.
int main(int argc, char **argv)
{
    TestEnvironment::pinBeforeQt();
#ifdef BREVANT_TEST_LOCALE
    // This program runs under another C library locale, which the application object
    // takes from the environment.
    qputenv("LANG", BREVANT_TEST_LOCALE);
    qputenv("LC_ALL", BREVANT_TEST_LOCALE);
#endif
#ifdef BREVANT_TEST_SCALE_FACTOR
    // This program's windows are drawn at a desktop's scale; Qt reads it when the
    // application object is made.
    qputenv("QT_SCALE_FACTOR", BREVANT_TEST_SCALE_FACTOR);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A GUI application object only where an area needs it (views, palettes):
    // areas named *_qml, or any area run with BREVANT_TEST_GUI set.
    std::unique_ptr<QCoreApplication> app;
#ifdef BREVANT_TEST_GUI_AREA
    const bool gui = true;
#else
    const bool gui = qEnvironmentVariableIsSet("BREVANT_TEST_GUI");
#endif
    if (gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const int rc = RUN_ALL_TESTS();
    app.reset();
    QDir(TestEnvironment::home()).removeRecursively();
    return rc;
}
