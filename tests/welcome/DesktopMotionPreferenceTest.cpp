/*
 * Checks how a raw portal value is turned into the reduced-motion decision, and that a missing bus
 * leaves motion on.
 */
#include "appearance/DesktopMotionPreference.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

TEST(DesktopMotionPreference, OnlyAnAnimationSwitchTurnedOffReducesMotion)
{
    // D-Bus wrappers are peeled off before the type is checked. QVariant(0) and the text "false"
    // would both convert to false, so the type itself must be bool for motion to be reduced.
    const struct {
        const char *name;
        QVariant value;
        bool reduces;
    } cases[] = {
        {"animations off", QVariant(false), true},
        {"animations on", QVariant(true), false},
        {"wrapped once", QVariant::fromValue(QDBusVariant(false)), true},
        {"wrapped twice", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false)))), true},
        {"a number is no switch", QVariant(0), false},
        {"a text is no switch", QVariant(QStringLiteral("false")), false},
        {"nothing", QVariant(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopMotionPreference::reducesMotion(c.value), c.reduces) << c.name;
}

TEST(DesktopMotionPreference, WithoutASessionBusNothingIsReduced)
{
    // Qt returns a disconnected connection for an unknown name.
    const DesktopMotionPreference preference(QDBusConnection(QStringLiteral("no-such-connection")));
    EXPECT_FALSE(preference.reduceMotion());
}
