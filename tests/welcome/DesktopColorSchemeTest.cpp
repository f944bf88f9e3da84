/*
 * Checks that the two desktop preference readers start on their defaults and change once the fake
 * portal's answer arrives through the event loop. hasAnswered() tells a default from a real
 * answer, which matters when the portal never replies.
 */
#include "appearance/DesktopColorScheme.h"
#include "appearance/DesktopMotionPreference.h"
#include "fakes/FakeDesktopPortal.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString scheme = QStringLiteral("color-scheme");
} // namespace

// The first read never holds up the caller: the preference is the default
// until the portal answers, then switches.
TEST(DesktopColorScheme, ReadsTheSchemeWithoutWaitingForThePortal)
{
    FakeDesktopPortal portal;
    portal.setValue(appearance, scheme, 1u);
    DesktopColorScheme reader(portal.connect());
    QSignalSpy changed(&reader, &DesktopColorScheme::changed);
    EXPECT_FALSE(reader.hasAnswered());
    EXPECT_EQ(reader.preference(), DesktopColorScheme::Preference::none) << "light until the portal answers";

    // The answer can be delivered only while the event loop runs, which is why the default could
    // be read reliably above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.hasAnswered(); }, 5000));
    EXPECT_EQ(reader.preference(), DesktopColorScheme::Preference::dark);
    EXPECT_EQ(changed.count(), 1);
}

TEST(DesktopColorScheme, AHungPortalLeavesTheDefault)
{
    FakeDesktopPortal portal;
    portal.silent = true;
    DesktopColorScheme reader(portal.connect());
    // Waiting for the read to arrive proves that the portal was asked, so the default that remains
    // comes from its silence and not from a request still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.reads() == 1; }, 5000));
    EXPECT_EQ(reader.preference(), DesktopColorScheme::Preference::none);
    EXPECT_FALSE(reader.hasAnswered());
}

TEST(DesktopMotionPreference, ReadsTheSwitchWithoutWaitingForThePortal)
{
    FakeDesktopPortal portal;
    // The setting says whether animations are on, so false has to come out as reduceMotion() true.
    portal.setValue(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), false);
    DesktopMotionPreference preference(portal.connect());
    EXPECT_FALSE(preference.reduceMotion());
    ASSERT_TRUE(QTest::qWaitFor([&] { return preference.hasAnswered(); }, 5000));
    EXPECT_TRUE(preference.reduceMotion());
}
