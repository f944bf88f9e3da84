/*
 * Loads small QML pages into real windows and checks how the controls, dialogs, popovers, menus
 * and scroll bars of the Brevant style look, are laid out and respond to keys and pointer. The
 * fixture applies the light or dark theme to a new set of application objects and installs them in
 * a QML engine; a test then hands one of the page strings to show() and works on the window it
 * gets back. Items are reached by objectName through the window's item tree, while popups, which
 * are not items, are reached through the QObject tree of the page's root. State is read through
 * the meta-object system, so no C++ type of a control is needed. Each test ends by requiring that
 * no QML warning was collected, which covers loading as well as every later interaction.
 */
#include "AppObjects.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Every control of the style in its states, as a screen would write them:
// plain Controls types, no style import of their own.
const QByteArray kGallery = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

Rectangle {
    id: root
    width: 820; height: 620
    color: BrevantColors.window

    readonly property bool prominentFilled: Qt.colorEqual(prominent.background.color, BrevantColors.tint)
    readonly property color fieldText: filled.color

    function openMenu() { menu.popup(menuAnchor, 0, menuAnchor.height) }

    GridLayout {
        anchors.fill: parent
        anchors.margins: Spacing.page
        columns: 2
        columnSpacing: Spacing.wide
        rowSpacing: Spacing.medium

        Label { text: "Buttons" }
        RowLayout {
            spacing: Spacing.small
            Button { objectName: "bordered"; text: "Bordered" }
            Button { id: prominent; objectName: "prominent"; text: "Prominent"; highlighted: true }
            Button { objectName: "destructive"; text: "Delete"; DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole }
            Button { objectName: "plain"; text: "Plain"; flat: true }
            Button { text: "Disabled"; enabled: false }
            Button { objectName: "focused"; text: "Focused" }
            Button { text: "Symbol"; icon.name: "magnifyingglass" }
        }
        Label { text: "Compact" }
        RowLayout {
            spacing: Spacing.small
            Button { text: "Bordered"; font.pixelSize: 11 }
            Button { text: "Prominent"; highlighted: true; font.pixelSize: 11 }
            TextField { placeholderText: "Compact field"; font.pixelSize: 11 }
            Switch { checked: true; font.pixelSize: 11 }
            ComboBox { model: ["Small"]; font.pixelSize: 11 }
        }
        Label { text: "Fields" }
        RowLayout {
            spacing: Spacing.small
            TextField { placeholderText: "Placeholder" }
            TextField { id: filled; objectName: "filledField"; text: "Some text" }
            SearchField { }
            SpinBox { objectName: "spin"; value: 7; to: 20 }
        }
        Label { text: "Toggles" }
        RowLayout {
            spacing: Spacing.medium
            Switch { text: "On"; checked: true }
            Switch { text: "Off" }
            Switch { text: "Disabled"; enabled: false }
            CheckBox { text: "Checked"; checked: true }
            CheckBox { text: "Unchecked" }
            CheckBox { text: "Partly"; tristate: true; checkState: Qt.PartiallyChecked }
        }
        Label { text: "Choices" }
        RowLayout {
            spacing: Spacing.medium
            ComboBox { objectName: "combo"; model: ["Weighted GPA", "Unweighted GPA", "Both"] }
            ComboBox { model: ["Flat"]; flat: true }
            Slider { value: 0.6 }
            ToolButton { text: "Tool" }
            ToolButton { text: "Checked"; checkable: true; checked: true }
        }
        Label { text: "Tabs" }
        RowLayout {
            spacing: Spacing.medium
            TabBar {
                TabButton { text: "Week"; width: implicitWidth }
                TabButton { text: "Month"; width: implicitWidth }
                TabButton { text: "Year"; width: implicitWidth }
            }
            SegmentedPicker { model: ["Light", "Dark", "System"]; currentIndex: 2 }
        }
        Label { text: "Groups" }
        RowLayout {
            spacing: Spacing.medium
            DisclosureGroup {
                title: "Advanced"
                expanded: true
                Label { text: "Shown while expanded" }
            }
            Rectangle {
                implicitWidth: 200; implicitHeight: 80
                color: BrevantColors.card
                border.color: BrevantColors.separator
                ListView {
                    anchors.fill: parent
                    clip: true
                    model: 20
                    delegate: Label { required property int index; text: "Row " + index }
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                }
            }
            Button {
                id: menuAnchor
                objectName: "tipped"
                text: "Menu"
                ToolTip.text: "Opens the menu (Ctrl+K)"
                ToolTip.visible: menu.visible
            }
        }
    }

    Menu {
        id: menu
        objectName: "menu"
        Action { text: "Quick Search…"; shortcut: "Ctrl+K" }
        MenuItem { text: "Checked"; checkable: true; checked: true }
        MenuItem { text: "Disabled"; enabled: false }
        MenuSeparator { }
        Menu {
            title: "More"
            MenuItem { text: "Inside" }
        }
    }
}
)qml";

// An alert and a sheet as the shell and the screens write them.
const QByteArray kPopups = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

Rectangle {
    id: root
    width: 820; height: 520
    color: BrevantColors.pageBackground

    property int accepted: 0
    property int discarded: 0
    property int saved: 0

    AppDialog {
        objectName: "alert"
        title: "Sync failed"
        text: "Genesis rejected the username or password. <b>Not bold.</b>"
        onAccepted: root.accepted += 1
    }
    AppDialog {
        objectName: "confirm"
        title: "Reset all settings?"
        text: "Every setting goes back to its default."
        standardButtons: Dialog.Cancel
        onDiscarded: root.discarded += 1
        Button {
            objectName: "reset"
            text: "Reset"
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
        }
    }
    AppSheet {
        objectName: "sheet"
        width: 420
        defaultButton: save
        contentItem: ColumnLayout {
            spacing: 16
            Label { text: "New hypothetical assignment"; font.weight: Font.DemiBold }
            TextField { Layout.fillWidth: true; placeholderText: "Name" }
            RowLayout {
                Item { Layout.fillWidth: true }
                Button { text: "Cancel" }
                Button { id: save; objectName: "save"; text: "Add"; onClicked: root.saved += 1 }
            }
        }
    }
}
)qml";

// The panels that open from an item at the window's edges, the progress
// indicators and the looks a view asks of a button.
const QByteArray kEdges = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

Rectangle {
    id: root
    width: 640; height: 620
    color: BrevantColors.window

    readonly property color tint: BrevantColors.tint
    readonly property color green: BrevantColors.tints[Tint.Green]
    readonly property color purple: BrevantColors.tints[Tint.Purple]
    readonly property color red: BrevantColors.tints[Tint.Red]
    readonly property color tertiary: BrevantColors.tertiaryLabel

    function openCornerMenu() { cornerMenu.popup(corner, corner.width, corner.height) }

    // Like a page header's Customize: at the right edge, its editor wider
    // than the room to its right.
    Button {
        objectName: "rightButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        text: "Customize"
        Popover {
            objectName: "rightPopover"
            width: 320
            contentItem: CustomizeSections { page: "dashboard" }
        }
    }
    // At the bottom: no room below.
    Button {
        objectName: "bottomButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 4
        text: "Below"
        Popover {
            objectName: "bottomPopover"
            width: 240
            contentItem: Item { implicitHeight: 160 }
        }
    }
    Button {
        id: corner
        objectName: "corner"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        text: "Menu"
    }
    Menu {
        id: cornerMenu
        objectName: "cornerMenu"
        MenuItem { objectName: "restoreItem"; text: "Restore"; icon.name: "arrow.uturn.backward" }
        MenuItem { objectName: "eraseItem"; text: "Erase Forever…"; icon.name: "trash.slash"; destructive: true }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: Spacing.medium
        // At the size the views give it: the fallback style's drew nothing there.
        BusyIndicator { objectName: "busy"; Layout.preferredWidth: 18; Layout.preferredHeight: 18; running: true }
        ProgressBar { objectName: "progress"; Layout.preferredWidth: 200; value: 0.5; palette.highlight: root.green }
        ProgressBar { Layout.preferredWidth: 200; indeterminate: true }
        Button { objectName: "disabledProminent"; text: "Add to List"; highlighted: true; enabled: false }
        Button { objectName: "disabledDestructive"; text: "Delete All Chats…"; destructive: true; enabled: false }
        Button { objectName: "purple"; text: "Add Hypothetical"; highlighted: true; tint: root.purple }
    }
}
)qml";

// Pop-up buttons sized by their longest choice, one held narrower by its
// layout, and one the user types into.
const QByteArray kChoices = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

Rectangle {
    width: 520; height: 200
    color: BrevantColors.window

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Spacing.page
        spacing: Spacing.medium
        ComboBox {
            objectName: "fitting"
            model: ["Short", "Unit 2 Test: Parallel and Perpendicular Lines \u00B7 100 pts"]
        }
        ComboBox {
            objectName: "capped"
            Layout.fillWidth: true
            Layout.maximumWidth: 200
            model: ["Unit 2 Test: Parallel and Perpendicular Lines \u00B7 100 pts", "Short"]
        }
        ComboBox {
            objectName: "typed"
            Layout.preferredWidth: 200
            editable: true
            model: ["Unit 2 Test: Parallel and Perpendicular Lines \u00B7 100 pts"]
        }
    }
}
)qml";

// Two menus as the screens write them, one with a long entry and its shortcut,
// one whose entries all fit; both hold a checked, a disabled and a symbol row.
const QByteArray kMenus = R"qml(
import QtQuick
import QtQuick.Controls
import Brevant

Rectangle {
    width: 640; height: 320
    color: BrevantColors.window

    component Rows: Menu {
        MenuItem { text: "Checked"; checkable: true; checked: true }
        MenuItem { text: "Disabled"; enabled: false }
        MenuSeparator { }
        MenuItem { text: "Copy Average"; icon.name: "doc.on.doc" }
    }
    Rows {
        objectName: "wideMenu"
        Action { text: "Show Every Assignment in This Course"; shortcut: "Ctrl+Shift+A" }
    }
    Rows {
        objectName: "fittingMenu"
    }
}
)qml";

// Scrollers as the screens write them: a list and a scroll view whose content
// fits, with buttons reaching the edges the scroll bars lie over, and a list
// long enough to scroll.
const QByteArray kScrollers = R"qml(
import QtQuick
import QtQuick.Controls
import Brevant

Rectangle {
    id: root
    width: 560; height: 260
    color: BrevantColors.window

    property int clicks: 0

    component EdgeButton: Button {
        text: "Edge"
        hoverEnabled: true
        onClicked: root.clicks += 1
    }

    Row {
        x: 20; y: 20
        spacing: 20
        ListView {
            objectName: "fittingList"
            width: 160; height: 200
            model: 3
            // Hovered as on the desktop, where the style's bars take hover.
            ScrollBar.vertical: ScrollBar { hoverEnabled: true }
            delegate: Item {
                width: ListView.view.width
                height: 40
                EdgeButton { objectName: "rowButton"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        ScrollView {
            width: 160; height: 100
            contentWidth: availableWidth
            contentHeight: availableHeight
            ScrollBar.vertical.hoverEnabled: true
            ScrollBar.horizontal.hoverEnabled: true
            EdgeButton { objectName: "fieldButton"; width: 160; height: 100 }
        }
        ListView {
            objectName: "scrollingList"
            width: 160; height: 200
            clip: true
            model: 50
            delegate: Label { required property int index; height: 20; text: "Row " + index }
            ScrollBar.vertical: ScrollBar { objectName: "scrollingBar"; hoverEnabled: true }
        }
    }
}
)qml";

} // namespace

// Fixture parameterised by theme name. The same string serves as the stored setting, the suffix of
// the screenshot names and the suffix of the test names, so a new value has to suit all three
// uses.
class StyleTest : public ::testing::TestWithParam<const char *>
{
protected:
    // Order matters here: the theme is written while the profile is still held locally, since the
    // next step moves it into the application objects, and those are installed before a test
    // creates a component that imports Brevant. After this, settings are reached through
    // objects->profile(), as the accent test does.
    void SetUp() override
    {
        std::unique_ptr<Profile> profile = AppRun::freshProfile();
        // Stored before AppObjects is built, so the theme is already in place when the application
        // objects take the profile over.
        AppSettings::setString(profile->settings(), AppSettings::Key::theme, QString::fromLatin1(GetParam()));
        objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()), std::move(profile));
        objects->install(engine);
    }

    // Creates the page, sizes a window to the root's own width and height, puts the root in it and
    // waits until the window is exposed. If the QML does not load, the failure is recorded with
    // the component's error text and an empty, unshown window is returned; callers then stop at
    // their own null checks, because neither the root nor a named item can be found. The caller
    // owns the window and has to let it go before the fixture's engine, which a local variable in
    // the test does.
    std::unique_ptr<QQuickWindow> show(const QByteArray &qml)
    {
        // Needed only while the page is created: the objects it makes live on after the component
        // goes out of scope at the end of this function.
        QQmlComponent component(&engine);
        // The URL gives the inline text a base, so relative references and error messages resolve
        // as if the page were a file in that resource directory.
        component.setData(qml, QUrl(QStringLiteral("qrc:/Brevant/design/StyleTestPage.qml")));
        auto *root = qobject_cast<QQuickItem *>(component.create());
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one; the null case is handled by hand below.
        EXPECT_TRUE(root) << component.errorString().toStdString();
        auto window = std::make_unique<QQuickWindow>();
        if (!root)
            return window;
        // Sizes come from the page itself: kGallery gives 820 by 620, for example. Tests that
        // compare against the window's edges rely on window and page agreeing.
        window->resize(int(root->width()), int(root->height()));
        // Two different parents are needed. The item parent makes the root appear in the window's
        // scene; the QObject parent makes the window own it, since an object returned by create()
        // otherwise belongs to the caller and would leak.
        root->setParentItem(window->contentItem());
        root->setParent(window.get());
        window->show();
        // Without waiting for exposure, key and mouse events or a grab could come before the
        // window is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Saves a picture under a name made of the step and the theme, so the two runs do not share a
    // name: "menu" in the dark run gives style-menu-dark.
    void shoot(QQuickWindow &window, const char *what)
    {
        EXPECT_TRUE(AppRun::shoot(&window, QStringLiteral("style-%1-%2").arg(QLatin1String(what), QLatin1String(GetParam()))));
    }

    // Finds an item by objectName, starting at the window's content item. Contents of a popup are
    // in that tree only once it has been opened, as its overlay hangs there, so look up things
    // such as "reset" or "save" after opening their dialog. The callers check the result for null
    // before relying on it.
    static QQuickItem *item(QQuickWindow &window, const char *name)
    {
        return AppRun::find(window.contentItem(), QString::fromLatin1(name));
    }

    // Compares the characters; the parameter is a plain char pointer, so == would compare
    // addresses instead.
    bool dark() const { return qstrcmp(GetParam(), "dark") == 0; }

    // Declaration order is part of the design. Members are built top to bottom and destroyed
    // bottom to top, so the collector exists before the engine can report anything, and the engine
    // goes before the application objects that were installed in it, with the collector still
    // there to the end.
    WarningCollector warnings;
    std::unique_ptr<AppObjects> objects;
    QQmlEngine engine;
};

TEST_P(StyleTest, PlainControlsDrawInTheAppStyle)
{
    // Checked first because the page imports only the plain Controls module: everything below says
    // something about the app's style only if that style is the active one.
    EXPECT_EQ(QQuickStyle::name(), QStringLiteral("Brevant.Style"));
    auto window = show(kGallery);
    // value(0) yields null for an empty child list instead of failing on the index, so a page that
    // did not load ends at the assertion that follows.
    QQuickItem *root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);

    // A plain Button is ours, not the fallback's: rounded, with its roles.
    QQuickItem *bordered = item(*window, "bordered");
    ASSERT_NE(bordered, nullptr);
    // The background is read as a property of the control and comes back null if it is not an
    // item. Its radius of 6 is what tells the app's button from the fallback's.
    auto *background = bordered->property("background").value<QQuickItem *>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->property("radius").toInt(), 6);
    // The comparison is made in QML by Qt.colorEqual against BrevantColors.tint, so the test needs
    // no accent value of its own and holds in both themes.
    EXPECT_TRUE(root->property("prominentFilled").toBool()) << "a highlighted button fills with the accent";
    // The gallery sets only DialogButtonBox.buttonRole on this button and never its destructive
    // property, so a true value shows that the style derives the look from the role. The bordered
    // button has no role and has to stay false.
    EXPECT_TRUE(item(*window, "destructive")->property("destructive").toBool());
    EXPECT_FALSE(bordered->property("destructive").toBool());

    // The text colour comes from the palette of the theme.
    const QColor text = root->property("fieldText").value<QColor>();
    if (dark())
        EXPECT_GT(text.lightnessF(), 0.7) << text.name().toStdString();
    else
        EXPECT_LT(text.lightnessF(), 0.3) << text.name().toStdString();

    // The reason counts: Qt Quick Controls treats focus as visual focus only when it came from the
    // keyboard, so plain forceActiveFocus() would leave the focus mark out of the screenshot.
    item(*window, "focused")->forceActiveFocus(Qt::TabFocusReason);
    shoot(*window, "controls");

    // The menu shows its action's shortcut as the desktop writes it.
    QMetaObject::invokeMethod(root, "openMenu");
    // A Menu is a popup, a QObject without a place in the item tree, so item() cannot find it. Its
    // rows are items and are searched for separately further down.
    QObject *menu = root->findChild<QObject *>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    // "opened" turns true only after the enter transition has ended, whereas "visible" is already
    // true at its start; waiting for it keeps a half-faded menu out of the screenshot. The gallery
    // also ties a tool tip to the menu being visible, so the tip belongs to this state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    // The menu's rows live in the window's overlay, reached through the item tree.
    const auto overlayTexts = [&] {
        QStringList found;
        // A std::function rather than auto, because the lambda calls itself and needs a name it
        // can capture.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
            // Rows without a shortcut carry the same item with empty text and are skipped, leaving
            // only the shortcuts a user could read.
            if (at->objectName() == QLatin1String("menuItemShortcut") && !at->property("text").toString().isEmpty())
                found << at->property("text").toString();
            for (QQuickItem *child : at->childItems())
                walk(child);
        };
        walk(window->contentItem());
        return found;
    };
    // Compares the whole list, not just membership: Quick Search is the one entry in this menu
    // with a shortcut, so a second text, or the same one drawn twice, fails too.
    EXPECT_EQ(overlayTexts(), QStringList{QStringLiteral("Ctrl+K")});
    shoot(*window, "menu");

    // Kept at the end so that warnings raised while the menu opened count as well as those from
    // loading the page.
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Tab shows where it landed on every look of button, the flat one included,
// whose surface appears only under the pointer.
TEST_P(StyleTest, KeyboardFocusShowsOnEveryLookOfButton)
{
    // Starts from a page where no button has been given focus, which the first check in the loop
    // depends on.
    auto window = show(kGallery);
    // The order is used after the loop: giving focus to one button takes it from the one before,
    // so "plain", being last, still holds it when its surface is checked and the picture is taken.
    for (const char *name : {"bordered", "prominent", "destructive", "plain"}) {
        QQuickItem *button = item(*window, name);
        ASSERT_NE(button, nullptr) << name;
        // Asserting that the ring is absent beforehand makes the second check mean something; a
        // ring drawn all the time would otherwise pass.
        EXPECT_EQ(AppRun::shown(button, QStringLiteral("focusRing")), nullptr) << name << " shows focus it lacks";
        button->forceActiveFocus(Qt::TabFocusReason);
        EXPECT_NE(AppRun::shown(button, QStringLiteral("focusRing")), nullptr) << name << " hides its focus";
    }
    // Focused but not hovered, the flat button still has no surface.
    auto *plain = item(*window, "plain")->property("background").value<QQuickItem *>();
    ASSERT_NE(plain, nullptr);
    // Alpha 0 means the surface is fully transparent, so the ring is seen to come from focus alone
    // and not from a hover look that focus switched on.
    EXPECT_EQ(plain->property("color").value<QColor>().alpha(), 0);
    shoot(*window, "plain-focused");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A half-pixel edge vanishes on some renderers: each bordered control draws a
// one-pixel border on whole pixels. On a light accent (the yellow swatch) the
// labels drawn on it turn dark.
TEST_P(StyleTest, BordersSitOnWholePixelsAndLabelsReadOnAYellowAccent)
{
    // The application objects were built in SetUp with the theme alone, so this changes the accent
    // on running objects, before the page exists.
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::accentHex, QStringLiteral("#F5C518"));
    auto window = show(kGallery);
    for (const char *name : {"bordered", "filledField", "combo", "spin"}) {
        QQuickItem *control = item(*window, name);
        ASSERT_NE(control, nullptr) << name;
        auto *background = control->property("background").value<QQuickItem *>();
        ASSERT_NE(background, nullptr) << name;
        // "border" is a grouped property: it is read as an object first, and the width is then
        // read from that object.
        EXPECT_EQ(background->property("border").value<QObject *>()->property("width").toReal(), 1.0) << name;
        // Mapped to the scene because a control may be at whole coordinates inside a parent that
        // is not; only the final position decides where the edge is drawn.
        const QRectF rect = background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
        // Rounding the rectangle to integers and back changes it unless all its values were whole.
        // An x of 20.5, for instance, cannot survive the trip, so the comparison fails and the
        // message prints the real numbers. These are logical pixels.
        EXPECT_EQ(rect, rect.toRect().toRectF()) << name << " at " << rect.x() << "," << rect.y() << " "
                                                 << rect.width() << "x" << rect.height();
    }

    // This local hides the fixture's dark() for the rest of the test, which therefore cannot ask
    // for the theme by that name. The same dark text is expected in both themes, as it depends on
    // the accent beneath it.
    const QColor dark(0x1C, 0x1C, 0x1E);
    QQuickItem *prominent = item(*window, "prominent");
    ASSERT_NE(prominent, nullptr);
    // The search starts at the button, not the window, because other buttons have a label of the
    // same name.
    QQuickItem *label = AppRun::find(prominent, QStringLiteral("buttonLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("color").value<QColor>(), dark) << "dark text on the yellow fill";
    shoot(*window, "controls-yellow");

    // The window stays open and the same label pointer is read again, so this checks that a change
    // of accent reaches controls already on screen. There is no wait between the two lines: the
    // colour has to follow at once, without an animation.
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::accentHex, QStringLiteral("#2F6FED"));
    EXPECT_EQ(label->property("color").value<QColor>(), QColor(Qt::white)) << "white again on blue";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_P(StyleTest, AlertAndSheetTakeReturnForTheirDefaultButton)
{
    auto window = show(kPopups);
    QQuickItem *root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    // The three popups are looked up while still closed. That works because they are declared in
    // the page and so are in the root's QObject tree, whether open or not.
    QObject *alert = root->findChild<QObject *>(QStringLiteral("alert"));
    QObject *confirm = root->findChild<QObject *>(QStringLiteral("confirm"));
    QObject *sheet = root->findChild<QObject *>(QStringLiteral("sheet"));
    ASSERT_TRUE(alert && confirm && sheet);
    // Opens a popup by method name and reports whether its enter transition finished within two
    // seconds. It returns the result rather than asserting, so that the ASSERT_TRUE at the call
    // ends the whole test and not just the lambda.
    const auto openAndWait = [&](QObject *popup) {
        QMetaObject::invokeMethod(popup, "open");
        return QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000);
    };

    ASSERT_TRUE(openAndWait(alert));
    shoot(*window, "alert");
    // Looked up only now that the alert is open, as its contents are not in the window's item tree
    // before.
    QQuickItem *message = item(*window, "appDialogMessage");
    ASSERT_NE(message, nullptr);
    // The alert's text contains a <b> tag on purpose. With PlainText the tag is displayed as
    // typed; automatic detection could take it for rich text.
    EXPECT_EQ(message->property("textFormat").toInt(), int(Qt::PlainText)) << "the message is never read as markup";
    QTest::keyClick(window.get(), Qt::Key_Return);
    // Closing runs an exit transition, and "visible" goes false when that ends, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alert->property("visible").toBool(); }, 2000));
    // The page's counter goes from 0 to 1, so Return has to press OK exactly once, not merely
    // close the dialog.
    EXPECT_EQ(root->property("accepted").toInt(), 1) << "Return presses OK";

    // This dialog has a standard Cancel button and a Reset button of the destructive role, so
    // nothing in it accepts.
    ASSERT_TRUE(openAndWait(confirm));
    shoot(*window, "confirm");
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_TRUE(confirm->property("visible").toBool()) << "no accepting button, so Return does nothing";
    // Escape stands for cancelling: it closes the dialog without raising the discarded count,
    // which is why that count can be expected to be exactly 1 after Reset below.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !confirm->property("visible").toBool(); }, 2000));
    // Opened a second time because Escape has just closed it; Reset is then looked up in the open
    // dialog.
    ASSERT_TRUE(openAndWait(confirm));
    QQuickItem *reset = item(*window, "reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->property("destructive").toBool());
    // Emits the button's clicked signal directly instead of sending a mouse event, so the check is
    // about what the dialog does with the destructive role and not about the button's position.
    QMetaObject::invokeMethod(reset, "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !confirm->property("visible").toBool(); }, 2000));
    EXPECT_EQ(root->property("discarded").toInt(), 1);
    // Still the single acceptance from the alert: resetting counts as discarded and leaves this
    // counter alone.
    EXPECT_EQ(root->property("accepted").toInt(), 1);

    ASSERT_TRUE(openAndWait(sheet));
    QQuickItem *save = item(*window, "save");
    ASSERT_NE(save, nullptr);
    // The page does not set highlighted on this button. It is only named as the sheet's
    // defaultButton, so the flag has to come from the sheet.
    EXPECT_TRUE(save->property("highlighted").toBool()) << "the default button draws prominent";
    shoot(*window, "sheet");
    QTest::keyClick(window.get(), Qt::Key_Return);
    // The page's Add handler does nothing but count, and the count is read straight after the key,
    // as keyClick delivers the event before it returns.
    EXPECT_EQ(root->property("saved").toInt(), 1) << "Return presses the default button";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }, 2000));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Wherever its item sits, a popover or a menu lies inside the window: one
// opened at the right edge slides left (its arrow still on the item), one with
// no room below opens above, a menu at the bottom-right corner stays in view.
// Escape closes a popover.
TEST_P(StyleTest, PopoversAndMenusStayInsideTheWindow)
{
    auto window = show(kEdges);
    QQuickItem *root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    // The window's area in scene coordinates, whose origin is the content item's top left corner.
    // The rectangles and points compared with it are mapped to the same coordinates.
    const QRectF inside(0, 0, window->width(), window->height());
    // A popup is not an item and cannot be mapped itself, so its background stands in for it. If
    // there is none the result is an empty rectangle, which QRectF::contains() rejects, so a
    // missing background fails the checks instead of slipping through.
    const auto sceneRect = [](QObject *popup) {
        auto *surface = popup->property("background").value<QQuickItem *>();
        return surface ? surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height())) : QRectF();
    };
    // Takes the method name so the caller can choose how the popup opens. The corner menu does not
    // go through here, because its popup() call needs an item and a position and is wrapped in a
    // function of the page.
    const auto openAndWait = [](QObject *popup, const char *how) {
        QMetaObject::invokeMethod(popup, how);
        return QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000);
    };

    QObject *right = root->findChild<QObject *>(QStringLiteral("rightPopover"));
    QQuickItem *rightButton = item(*window, "rightButton");
    ASSERT_TRUE(right && rightButton);
    ASSERT_TRUE(openAndWait(right, "open"));
    // The button ends 4 pixels from the edge of a window 640 wide, at x = 636. For a button w
    // wide, a popover of 320 centred on it would end at 636 - w/2 + 160, past the edge whenever w
    // is below 312, so it has to slide left.
    const QRectF rightRect = sceneRect(right);
    EXPECT_TRUE(inside.contains(rightRect)) << rightRect.x() << "," << rightRect.y() << " " << rightRect.width() << "x"
                                            << rightRect.height();
    // Sliding sideways must not cost the vertical placement: the popover's top has to lie strictly
    // below the button's bottom edge.
    EXPECT_GT(rightRect.top(), rightButton->mapToScene(QPointF(0, rightButton->height())).y()) << "still below its button";
    // The arrow is searched for inside the background, because it is part of the surface and not
    // of the popover's content.
    QQuickItem *arrow = AppRun::find(right->property("background").value<QQuickItem *>(), QStringLiteral("popoverArrow"));
    ASSERT_NE(arrow, nullptr);
    // The centre is mapped, not a corner, since the centre stays the right point to compare even
    // if the arrow is a rotated shape.
    const qreal arrowX = arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2)).x();
    const qreal buttonX = rightButton->mapToScene(QPointF(rightButton->width() / 2, 0)).x();
    // The tolerance of 1.5 pixels leaves room for positions rounded to whole pixels, while an
    // arrow that moved along with the slid popover would be far outside it.
    EXPECT_NEAR(arrowX, buttonX, 1.5) << "the arrow points at the button";
    shoot(*window, "popover-right");
    // Besides testing Escape, this clears the window, so the next popover is opened and closed on
    // its own.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !right->property("visible").toBool(); }, 2000)) << "Escape closes it";

    QObject *bottom = root->findChild<QObject *>(QStringLiteral("bottomPopover"));
    QQuickItem *bottomButton = item(*window, "bottomButton");
    ASSERT_TRUE(bottom && bottomButton);
    ASSERT_TRUE(openAndWait(bottom, "open"));
    // This button sits 4 pixels above the bottom edge and the popover's content alone is 160 high,
    // so it cannot fit below.
    const QRectF bottomRect = sceneRect(bottom);
    EXPECT_TRUE(inside.contains(bottomRect)) << bottomRect.y() << " " << bottomRect.height();
    // Point (0, 0) of the button is its top edge in the scene; the popover may touch that line but
    // not cross it.
    EXPECT_LE(bottomRect.bottom(), bottomButton->mapToScene(QPointF(0, 0)).y()) << "opens above its button";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bottom->property("visible").toBool(); }, 2000));

    QObject *menu = root->findChild<QObject *>(QStringLiteral("cornerMenu"));
    ASSERT_NE(menu, nullptr);
    // The page asks for the menu at the corner button's bottom right, which is (636, 616) in a
    // window of 640 by 620. Extending right and down from there leaves just 4 pixels each way, so
    // the menu has to move or flip to pass.
    QMetaObject::invokeMethod(root, "openCornerMenu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    const QRectF menuRect = sceneRect(menu);
    EXPECT_TRUE(inside.contains(menuRect)) << menuRect.x() << "," << menuRect.y();
    shoot(*window, "menu-corner");

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The spinner and the bar are drawn (the spinner in the text colour, the bar in
// the highlight a view gives it); a disabled button shows no colour of its
// own; a view can tint a prominent button; a menu row shows its symbol and a
// destructive row is red.
TEST_P(StyleTest, IndicatorsTintsAndDisabledLooks)
{
    auto window = show(kEdges);
    QQuickItem *root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    // The page's own colour is the reference for "nothing drawn here" when the spinner's pixels
    // are counted.
    const QColor background = root->property("color").value<QColor>();
    const QColor green = root->property("green").value<QColor>();
    // Gives the scene a moment to draw before the grab, since the spinner is animated and is
    // judged from its pixels.
    QTest::qWait(100);
    // One grab serves all the pixel checks. It is a snapshot: anything that changes in the window
    // later, such as the menu opened below, is not in it.
    const QImage image = window->grabWindow();
    // Reads the colour at a fraction of an item's width and height. The grab is in device pixels
    // while items use logical ones, so the point is scaled by the ratio of the two widths: on a
    // display with a factor of 2 the image is 1280 wide for a 640 window, and scene point (100,
    // 50) is read at pixel (200, 100).
    const auto pixelAt = [&](QQuickItem *at, qreal fx, qreal fy) {
        const QPointF p = at->mapToScene(QPointF(at->width() * fx, at->height() * fy));
        const qreal ratio = image.width() / qreal(window->width());
        return image.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
    };
    // Sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
    // against white. Two greys 20 steps apart give 60, which the spinner check below does not yet
    // count as marked.
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };

    QQuickItem *busy = item(*window, "busy");
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->width(), 18);
    // Samples the middle of each cell in a 10 by 10 grid over the 18 pixel spinner, so the points
    // are 1.8 pixels apart, and adds 1 for each that clearly differs from the page. Counting marks
    // rather than looking at fixed spots keeps the result independent of how far the spinner has
    // turned.
    int marked = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            marked += distance(pixelAt(busy, (x + 0.5) / 10, (y + 0.5) / 10), background) > 60;
    }
    EXPECT_GE(marked, 8) << "the spinner's spokes are on screen";

    QQuickItem *progress = item(*window, "progress");
    ASSERT_NE(progress, nullptr);
    // The bar's value is 0.5, so a quarter of the way along is inside the filled part and three
    // quarters is on the track. The limit of 12 allows for slight colour rounding; 60 demands a
    // plainly different colour.
    EXPECT_LT(distance(pixelAt(progress, 0.25, 0.5), green), 12) << "the filled half takes the highlight";
    EXPECT_GT(distance(pixelAt(progress, 0.75, 0.5), green), 60) << "the rest is the track";

    // Reads the colour property of the button's background, not a pixel, so neither the label nor
    // smoothing can disturb it. A missing button or surface gives an invalid colour instead of a
    // crash.
    const auto backgroundOf = [&](const char *name) {
        QQuickItem *button = item(*window, name);
        auto *surface = button ? button->property("background").value<QQuickItem *>() : nullptr;
        return surface ? surface->property("color").value<QColor>() : QColor();
    };
    // Searches within the named button for its label, the item that carries the text colour.
    const auto labelOf = [&](const char *name) {
        QQuickItem *label = AppRun::find(item(*window, name), QStringLiteral("buttonLabel"));
        return label ? label->property("color").value<QColor>() : QColor();
    };
    // The reference colours are read from the page's properties, so the test follows the theme in
    // use rather than holding its own copies.
    const QColor tertiary = root->property("tertiary").value<QColor>();
    EXPECT_NE(backgroundOf("disabledProminent"), root->property("tint").value<QColor>());
    // rgba() reduces both colours to eight bits a channel before comparing. QColor's own equality
    // also looks at the colour model and at finer channel values, so colours that look identical
    // could differ there.
    EXPECT_EQ(labelOf("disabledProminent").rgba(), tertiary.rgba());
    EXPECT_EQ(labelOf("disabledDestructive").rgba(), tertiary.rgba()) << "not red while there is nothing to delete";
    // This button is highlighted and also given a tint, so the fill has to be the view's purple
    // and not the accent.
    EXPECT_EQ(backgroundOf("purple").rgba(), root->property("purple").value<QColor>().rgba());
    shoot(*window, "indicators");

    QObject *menu = root->findChild<QObject *>(QStringLiteral("cornerMenu"));
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(root, "openCornerMenu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    // The rows are looked up after the menu has opened. One is ordinary and one destructive, and
    // both need a symbol: visible, and with text in it, since a visible item with empty text would
    // still show nothing.
    for (const char *name : {"restoreItem", "eraseItem"}) {
        QQuickItem *symbol = AppRun::find(item(*window, name), QStringLiteral("menuItemSymbol"));
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_TRUE(symbol->isVisible()) << name;
        EXPECT_FALSE(symbol->property("text").toString().isEmpty()) << name;
    }
    QQuickItem *erase = AppRun::find(item(*window, "eraseItem"), QStringLiteral("menuItemTitle"));
    ASSERT_NE(erase, nullptr);
    EXPECT_EQ(erase->property("color").value<QColor>().rgba(), root->property("red").value<QColor>().rgba());

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A menu is as wide as its widest row, so a long title stands whole and clear
// of its shortcut; a menu whose rows fit keeps the least width. Widening
// changes no row: the rows keep their heights and the check mark its place.
TEST_P(StyleTest, AMenuIsAsWideAsItsWidestRow)
{
    auto window = show(kMenus);
    QQuickItem *root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    // The caller chooses the width, because a text item can be wider than the text drawn in it:
    // contentWidth is passed for titles and shortcuts, the full width for a row's highlight.
    // Measuring starts at the item's left edge.
    const auto sceneRect = [](QQuickItem *at, qreal width) {
        return at->mapRectToScene(QRectF(0, 0, width, at->height()));
    };
    // Each menu's rows by title ("" for the separator) with their heights.
    QMap<QString, QMap<QString, qreal>> heights;
    // Collected for both menus in the loop and compared only after it, as the checks on least
    // width and unchanged heights need the two side by side.
    QMap<QString, qreal> widths;
    // The menus are opened one after the other, each closed before the next, so that each is
    // measured and photographed alone.
    for (const char *name : {"wideMenu", "fittingMenu"}) {
        SCOPED_TRACE(name);
        QObject *menu = root->findChild<QObject *>(QLatin1String(name));
        ASSERT_NE(menu, nullptr);
        QMetaObject::invokeMethod(menu, "open");
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
        widths[QLatin1String(name)] = menu->property("width").toReal();
        const QList<QQuickItem *> rows = AppRun::menuItems(menu);
        for (QQuickItem *row : rows) {
            ASSERT_NE(row, nullptr);
            // The title is the key. A separator has no text property, so its missing value turns
            // into an empty string and gives it the key "". Two rows with the same title would
            // overwrite each other, so titles within a menu have to differ.
            heights[QLatin1String(name)][row->property("text").toString()] = row->height();
            QQuickItem *title = AppRun::find(row, QStringLiteral("menuItemTitle"));
            QQuickItem *shortcut = AppRun::find(row, QStringLiteral("menuItemShortcut"));
            // The separator has neither part, and its height has been recorded by now, so it can
            // be left out of the checks on text.
            if (!title || !shortcut)
                continue; // the separator
            SCOPED_TRACE(title->property("text").toString().toStdString());
            // Asked of every titled row, including those without a shortcut, which leave the loop
            // just below.
            EXPECT_FALSE(title->property("truncated").toBool()) << "the title is cut short";
            if (shortcut->property("text").toString().isEmpty())
                continue;
            // Compares what is actually drawn: the end of the title's text against the start of
            // the shortcut's. In scene coordinates the two can be compared although they may have
            // different parents.
            const QRectF text = sceneRect(title, title->property("contentWidth").toReal());
            const QRectF keys = sceneRect(shortcut, shortcut->property("contentWidth").toReal());
            EXPECT_LT(text.right(), keys.left()) << "the title runs into its shortcut";
            auto *highlight = row->property("background").value<QQuickItem *>();
            ASSERT_NE(highlight, nullptr);
            // Being clear of the title is not enough, as a shortcut pushed too far right would
            // pass that check while leaving the row; the highlight marks the row's extent.
            EXPECT_TRUE(sceneRect(highlight, highlight->width()).contains(keys)) << "the shortcut leaves its row";
        }
        // The separator has no checked property and reads as false, so the search finds the
        // checkable row that both menus take from the shared Rows component.
        const auto checked = std::find_if(rows.begin(), rows.end(), [](QQuickItem *row) { return row->property("checked").toBool(); });
        ASSERT_NE(checked, rows.end());
        EXPECT_TRUE((*checked)->property("indicator").value<QQuickItem *>()->isVisible()) << "the check mark shows";
        shoot(*window, name);
        QMetaObject::invokeMethod(menu, "close");
        // Waits for the exit transition to end, so this menu is out of the window when the next
        // one opens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 2000));
    }
    // 200 is the least width. The menu with the long action has to grow beyond it, while the one
    // whose rows all fit has to stay at exactly that width.
    EXPECT_GT(widths.value(QStringLiteral("wideMenu")), 200);
    EXPECT_EQ(widths.value(QStringLiteral("fittingMenu")), 200);
    const QMap<QString, qreal> fitting = heights.value(QStringLiteral("fittingMenu"));
    // Three items and the separator. A lower number would mean that a row was not found or that
    // two rows shared a title, and the comparison below would then cover less than it seems to.
    ASSERT_EQ(fitting.size(), 4);
    // Goes by the fitting menu's rows, so the wide menu's extra action is not compared. A row
    // absent from the wide menu reads as height 0 and fails against the real height.
    for (auto row = fitting.cbegin(); row != fitting.cend(); ++row)
        EXPECT_EQ(heights.value(QStringLiteral("wideMenu")).value(row.key()), row.value()) << row.key().toStdString();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A choice shorter than the box shows whole; a box held narrower than its
// choice (a layout's maximum) ends the choice in an ellipsis clear of the
// arrow, still asking for the width of its longest choice; typed text stays
// whole and is clipped to the field.
TEST_P(StyleTest, ChoicesWiderThanTheirBoxEndInAnEllipsis)
{
    auto window = show(kChoices);
    const QString longest = QStringLiteral("Unit 2 Test: Parallel and Perpendicular Lines \u00B7 100 pts");
    // The contentItem is the part of the box that shows the choice: a display text in the first
    // two boxes, the field the user types into in the editable one.
    const auto fieldOf = [](QQuickItem *box) { return box->property("contentItem").value<QQuickItem *>(); };

    QQuickItem *fitting = item(*window, "fitting");
    QQuickItem *capped = item(*window, "capped");
    QQuickItem *typed = item(*window, "typed");
    ASSERT_TRUE(fitting && capped && typed);

    EXPECT_EQ(fieldOf(fitting)->property("text").toString(), QStringLiteral("Short"));
    // The models hold the same two choices in opposite order, so one box currently shows "Short"
    // and the other the long text. Equal implicit widths therefore show that the size comes from
    // the longest choice and not from the current one, and that the layout's maximum does not
    // lower what the capped box asks for.
    EXPECT_EQ(capped->property("implicitWidth").toReal(), fitting->property("implicitWidth").toReal())
        << "both ask for the width of the same longest choice";
    // Switches to the long choice without resizing anything: the box was already sized for it, so
    // the text has to appear without an ellipsis.
    fitting->setProperty("currentIndex", 1);
    EXPECT_EQ(fieldOf(fitting)->property("text").toString(), longest) << "sized for it, so it shows whole";

    // The box would fill the row, but the layout's maximum stops it at 200, narrower than its long
    // choice needs.
    EXPECT_EQ(capped->width(), 200);
    QQuickItem *field = fieldOf(capped);
    // The shortened string is in the text property itself, ending in the single character U+2026,
    // so it can be tested directly.
    const QString shownText = field->property("text").toString();
    EXPECT_TRUE(shownText.endsWith(QChar(0x2026))) << shownText.toStdString();
    EXPECT_LE(field->property("contentWidth").toReal(), field->width());
    QQuickItem *arrow = capped->property("indicator").value<QQuickItem *>();
    ASSERT_NE(arrow, nullptr);
    // The field and the arrow are both placed by the box and share its coordinates, so their x
    // values can be compared without mapping.
    EXPECT_LE(field->x() + field->width(), arrow->x()) << "the text ends before the arrow";

    QQuickItem *typedField = fieldOf(typed);
    // Shortening here would alter the value being edited, not just its display, so the editable
    // box keeps the full text and relies on clipping to hide what does not fit.
    EXPECT_EQ(typedField->property("text").toString(), longest) << "what the user types is never shortened";
    EXPECT_TRUE(typedField->clip());
    shoot(*window, "choices");

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A scroll bar with nothing to scroll is unseen, and the pointer passes it to
// what lies beneath: the last pixels of a row's button under a list's bar, the
// bottom and right edges of what a scroll view holds. A bar with something to
// scroll still shows under the pointer, drags and jumps to a click in its track.
TEST_P(StyleTest, AnIdleScrollBarLetsThePointerThroughAndABusyOneScrolls)
{
    auto window = show(kScrollers);
    QQuickItem *root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    // The list has three rows of 40 in a height of 200, and the scroll view's content is exactly
    // the available size, so neither has anything to scroll. Both bars have hover switched on,
    // which is what could make them take the pointer.
    QQuickItem *rowButton = item(*window, "rowButton");
    QQuickItem *fieldButton = item(*window, "fieldButton");
    ASSERT_TRUE(rowButton && fieldButton);
    // One place to point at: the button expected to react, a position in that button's own
    // coordinates and a description for failure messages.
    struct Spot {
        QQuickItem *button;
        QPointF at;
        const char *what;
    };
    // Two pixels in from an edge is still on the button but under the bar. The field button spans
    // x 200 to 360 and y 20 to 120 in the window, for example, so its spots are at x = 358 and at
    // y = 118.
    const Spot spots[] = {
        {rowButton, {rowButton->width() - 2, rowButton->height() / 2}, "a row's button at the list's right edge"},
        {fieldButton, {fieldButton->width() - 2, fieldButton->height() / 2}, "a scroll view's right edge"},
        {fieldButton, {fieldButton->width() / 2, fieldButton->height() - 2}, "a scroll view's bottom edge"},
    };
    for (const Spot &spot : spots) {
        SCOPED_TRACE(spot.what);
        const QPoint at = spot.button->mapToScene(spot.at).toPoint();
        // Moves to another place first, so that the second move is a real change of position and
        // produces hover events even if the pointer already was at the spot.
        QTest::mouseMove(window.get(), QPoint(at.x() - 40, at.y() - 30));
        QTest::mouseMove(window.get(), at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return spot.button->property("hovered").toBool(); }, 1000)) << "no hover";
        // All the edge buttons add to one counter on the page, so the check is on the difference:
        // exactly one more than before this click.
        const int clicks = root->property("clicks").toInt();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
        EXPECT_EQ(root->property("clicks").toInt(), clicks + 1) << "the click went nowhere";
    }

    // This list can scroll: 50 rows of 20 make 1000 pixels of content in a view of 200, so
    // contentY runs from 0 to 800.
    QQuickItem *list = item(*window, "scrollingList");
    QQuickItem *bar = item(*window, "scrollingBar");
    ASSERT_TRUE(list && bar);
    // The bar's contentItem is its thumb, whose opacity tells whether the bar can be seen.
    auto *thumb = bar->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->opacity(), 0) << "unseen until used";
    // The thumb's y is relative to the bar, so the point is worked out in the bar's coordinates
    // and then mapped to the window.
    const QPoint onThumb = bar->mapToScene(QPointF(bar->width() / 2, thumb->y() + thumb->height() / 2)).toPoint();
    QTest::mouseMove(window.get(), onThumb);
    // Waits for full opacity and not just for a change, so a fade has finished before the drag
    // begins.
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumb->opacity() == 1; }, 1000)) << "shows under the pointer";
    QTest::mousePress(window.get(), Qt::LeftButton, {}, onThumb);
    // Moves in five steps of 10 pixels, as a hand would, instead of one jump. With 1000 pixels of
    // content on a track of about 200, a drag of 50 is worth roughly 250 pixels of content; the
    // check asks only for more than 100, which leaves room for padding and a drag threshold.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(window.get(), onThumb + QPoint(0, 10 * step));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, onThumb + QPoint(0, 50));
    const qreal dragged = list->property("contentY").toReal();
    EXPECT_GT(dragged, 100) << "the thumb drags the rows";
    // Clicks 4 pixels above the bar's lower end, well below the dragged thumb, so the press lands
    // in the track. The rows have to move more than 100 further than the drag took them.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 4)).toPoint());
    EXPECT_GT(list->property("contentY").toReal(), dragged + 100) << "a click in the track goes there";
    shoot(*window, "scrollers");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Runs every test above once per theme. The last argument names the runs by theme instead of by
// index, giving names that end in /light and /dark; GoogleTest requires such names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Themes, StyleTest, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
