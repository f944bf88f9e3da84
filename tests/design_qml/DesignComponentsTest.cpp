#include "AppStartup.h"
#include "support/TestProfile.h"
#include "support/WarningCollector.h"

#include "fakes/FakeDesktop.h"
#include "design/Appearance.h"
#include "design/BrevantColors.h"
#include "design/SystemColors.h"
#include "design/Symbols.h"
#include "settings/AppSettings.h"
#include "views/AppSingletons.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Every building block on one page, with one card per section of the Dashboard.
const char *const kPage = R"(
import QtQuick
import QtQuick.Layouts
import Brevant

Item {
    width: 1100
    height: 1600

    PageLayout {
        objectName: "page"
        anchors.fill: parent

        SectionHeading { text: "Overview" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            StatTile {
                Layout.fillWidth: true; symbol: "rosette"; caption: "Unweighted GPA"; value: "3.85"
                tint: BrevantColors.tints[Tint.Purple]
            }
            StatTile { Layout.fillWidth: true; symbol: "chart.bar.fill"; caption: "Average"; value: "93.4%"; compact: true }
        }
        EqualHeightRow {
            Layout.fillWidth: true
            Card { title: "Short"; Text { text: "one line" } }
            Card { title: "Tall"; systemImage: "sparkles"; Text { text: "one" } Text { text: "two" } Text { text: "three" } }
        }
        Card {
            Layout.fillWidth: true
            HoverRow {
                Layout.fillWidth: true
                Row { spacing: 8; SymbolIcon { name: "no.such.symbol" } DeltaText { value: 2.34; suffix: "%" } DeltaText { value: null } }
            }
            StatusBadge { status: StatusBadgeValues.graded }
            StatusBadge { label: "Missing"; symbol: "exclamationmark.triangle.fill"; tint: BrevantColors.tints[Tint.Red] }
        }
        CustomizeButton { page: "dashboard" }
        SectionStack {
            objectName: "stack"
            Layout.fillWidth: true
            page: "dashboard"
            content: function(id) { return id === "changes" ? changesCard : sectionCard }
        }
        CustomizeSections { page: "dashboard"; Layout.preferredWidth: 320 }
    }

    Component { id: sectionCard; Card { title: "A section"; Text { text: "content" } } }
    Component { id: changesCard; Card { title: "Recent changes"; systemImage: "sparkles" } }
}
)";

} // namespace

class DesignComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The components read the colours and section layouts from the program's settings.
        AppSingletons::install(engine, {.settings = &appSettings, .colorScheme = &colorScheme});
        warnings.emplace();
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void TearDown() override
    {
        warnings.reset();
        AppSingletons::install(engine, {});
    }

    // Creates the QML text offscreen in a window and lets it lay out and draw once;
    // with BREVANT_SCREENSHOTS naming a folder, the drawing is saved there as `name`.png.
    std::unique_ptr<QQuickWindow> show(const QByteArray &qml, const QString &name = QString())
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/Brevant/design/TestPage.qml")));
        auto *root = qobject_cast<QQuickItem *>(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        auto window = std::make_unique<QQuickWindow>();
        if (!root)
            return window;
        window->resize(int(root->width()), int(root->height()));
        root->setParentItem(window->contentItem());
        root->setParent(window.get());
        window->show();
        const QImage image = window->grabWindow();
        const QString folder = qEnvironmentVariable("BREVANT_SCREENSHOTS");
        if (!folder.isEmpty() && !name.isEmpty())
            image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        return window;
    }

    // Every check box in `root`'s item tree, `root` included.
    static QList<QQuickItem *> checkBoxesUnder(QQuickItem *root)
    {
        QList<QQuickItem *> boxes;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("QQuickCheckBox"))
                boxes.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(root);
        return boxes;
    }

    // The texts of a rolling value's digit cells under `line`, in order, and
    // whether every digit's cell is `digitWidth` wide.
    static QString cellsText(QQuickItem *line, qreal digitWidth, bool &digitsTabular)
    {
        QString text;
        digitsTabular = true;
        for (QQuickItem *row : line->childItems()) {
            for (QQuickItem *cell : row->childItems()) {
                if (!cell->isVisible() || !cell->inherits("QQuickText"))
                    continue;
                const QString character = cell->property("text").toString();
                text += character;
                if (character.size() == 1 && character.at(0).isDigit() && cell->width() != digitWidth)
                    digitsTabular = false;
            }
        }
        return text;
    }

    // The item `show` made from the QML text: the window's one content item.
    static QQuickItem *shownItem(const QQuickWindow &window) { return window.contentItem()->childItems().value(0); }

    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    // Light: the colours never depend on the desktop running the tests.
    FakeColorSchemePreference colorScheme;
    QQmlEngine engine;
    std::optional<WarningCollector> warnings;
};

// The palette is the whole program's, whoever applies it: the colours of every
// window follow the one applied last, dark and back to light.
TEST(BrevantColorsPalette, ColoursFollowThePaletteAppliedLast)
{
    TestProfile followingProfile;
    TestProfile applyingProfile;
    Settings following{followingProfile.profile().settings()};
    Settings applying{applyingProfile.profile().settings()};
    FakeColorSchemePreference scheme;
    const BrevantColors followingColors{following, scheme};
    const BrevantColors applyingColors{applying, scheme};
    ASSERT_FALSE(followingColors.dark());

    AppSettings::setString(applyingProfile.profile().settings(), AppSettings::Key::theme, QStringLiteral("dark"));
    EXPECT_TRUE(Appearance::paletteIsDark());
    EXPECT_TRUE(followingColors.dark());
    EXPECT_EQ(followingColors.label(), SystemColors::scheme(true).label);

    AppSettings::setString(applyingProfile.profile().settings(), AppSettings::Key::theme, QStringLiteral("light"));
    EXPECT_FALSE(Appearance::paletteIsDark());
    EXPECT_FALSE(followingColors.dark());
}

TEST_F(DesignComponentsTest, EveryComponentLoadsAndDrawsWithoutWarnings)
{
    for (const char *name : {"Card", "CardChrome", "StatTile", "StatusBadge", "DeltaText", "SectionHeading", "HoverRow",
                             "PageLayout", "PageBackground", "EqualHeightRow", "SectionStack", "CustomizeButton",
                             "CustomizeSections", "SymbolIcon", "RollingText"}) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Brevant/design/%1.qml").arg(QString::fromLatin1(name))));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << name << ": " << component.errorString().toStdString();
    }
    auto window = show(kPage, QStringLiteral("design-components"));
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

TEST_F(DesignComponentsTest, SectionStackFollowsTheSettingsLive)
{
    auto window = show(kPage);
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->property("count").toInt(), 6);
    const qreal fullHeight = stack->height();
    AppSettings::setString(settings, AppSettings::Key::hiddenSections,
                           QStringLiteral("dashboard.coming,dashboard.greeting"));
    EXPECT_EQ(stack->property("count").toInt(), 5);
    AppSettings::setString(settings, AppSettings::Key::hiddenSections, QString());
    EXPECT_EQ(stack->property("count").toInt(), 6);
    EXPECT_GT(fullHeight, 0);
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

TEST_F(DesignComponentsTest, SectionEditorBoxesFollowClicksAndOutsideChanges)
{
    auto window = show(R"(
import QtQuick
import Brevant
CustomizeSections { page: "dashboard"; width: 320; height: 600 }
)");
    QList<QQuickItem *> boxes = checkBoxesUnder(window->contentItem());
    ASSERT_EQ(boxes.size(), 9);
    std::sort(boxes.begin(), boxes.end(), [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    QQuickItem *greeting = boxes.first();
    const QPoint centre = greeting->mapToScene(QPointF(greeting->width() / 2, greeting->height() / 2)).toPoint();

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(AppSettings::stringValue(settings, AppSettings::Key::hiddenSections),
                                       QStringLiteral("dashboard.greeting"));
    EXPECT_FALSE(greeting->property("checked").toBool());
    // The rows change in place, so the box clicked must still follow the setting.
    AppSettings::setString(settings, AppSettings::Key::hiddenSections, QString());
    EXPECT_TRUE(greeting->property("checked").toBool());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
    AppSettings::setString(settings, AppSettings::Key::hiddenSections, QString());
    EXPECT_TRUE(greeting->property("checked").toBool());
    AppSettings::setString(settings, AppSettings::Key::hiddenSections, QStringLiteral("dashboard.greeting"));
    EXPECT_FALSE(greeting->property("checked").toBool());
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// A click on Customize opens the page's section editor below the button, the
// next click closes it, and the one after opens the same editor again.
TEST_F(DesignComponentsTest, CustomizeButtonOpensAndClosesItsEditor)
{
    auto window = show(R"(
import QtQuick
import Brevant
Item { width: 480; height: 560; CustomizeButton { objectName: "customize"; x: 80; y: 8; page: "dashboard" } }
)");
    auto *button = window->findChild<QQuickItem *>(QStringLiteral("customize"));
    ASSERT_TRUE(button);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QObject *editor = nullptr;
    for (const bool opens : {true, false, true}) {
        SCOPED_TRACE(opens ? "opening" : "closing");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
        auto *popup = button->property("popup").value<QObject *>();
        ASSERT_TRUE(popup);
        if (!editor)
            editor = popup;
        EXPECT_EQ(popup, editor) << "the editor is built once";
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("visible").toBool() == opens; }, 2000));
        EXPECT_EQ(popup->property("opened").toBool(), opens);
    }
    auto *panel = editor->property("background").value<QQuickItem *>();
    ASSERT_TRUE(panel);
    EXPECT_GT(panel->mapToScene({}).y(), button->mapToScene({}).y() + button->height());
    const QList<QQuickItem *> boxes = checkBoxesUnder(editor->property("contentItem").value<QQuickItem *>());
    EXPECT_EQ(boxes.size(), 9) << "one box per section of the page";
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

TEST_F(DesignComponentsTest, DeltaTextRollsTheWayTheValueMoved)
{
    auto window = show(R"(
import QtQuick
import Brevant
DeltaText { width: 120; height: 24; value: 1.0; suffix: "%"; font.family: "Inter" }
)");
    QQuickItem *delta = shownItem(*window);
    ASSERT_TRUE(delta);
    auto *current = delta->findChild<QQuickItem *>(QStringLiteral("rollingCurrent"));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->property("text").toString(), QStringLiteral("+1.0%"));
    EXPECT_EQ(current->opacity(), 1.0) << "the first value shows at once, without a roll";

    // Up is green, down red, no change or none known the secondary label.
    const BrevantColors colors{appSettings, colorScheme};
    struct Step {
        QVariant value;
        const char *text;
        bool rollUp;
        QColor colour;
    };
    const Step steps[] = {{2.5, "+2.5%", true, colors.tintColor(ViewTint::Green)},
                          {-0.5, "-0.5%", false, colors.tintColor(ViewTint::Red)},
                          {QVariant(), "\u2014", true, colors.secondaryLabel()},
                          {0.0, "+0.0%", true, colors.secondaryLabel()}};
    for (const Step &step : steps) {
        delta->setProperty("value", step.value);
        EXPECT_EQ(current->property("text").toString(), QString::fromUtf8(step.text)) << step.text;
        EXPECT_EQ(delta->property("rollUp").toBool(), step.rollUp) << step.text;
        EXPECT_EQ(delta->property("color").value<QColor>().name(QColor::HexArgb), step.colour.name(QColor::HexArgb))
            << step.text;
    }

    // Tabular digits: a number keeps its width whatever its digits.
    delta->setProperty("value", 1.1);
    const qreal narrowDigits = delta->implicitWidth();
    delta->setProperty("value", 8.8);
    EXPECT_EQ(delta->implicitWidth(), narrowDigits);
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// A binding reading `BrevantColors.tints[tint]` gets every tint's colour of
// the light appearance, then of the dark one once the theme turns dark, down
// to the label colours and None's transparent.
TEST_F(DesignComponentsTest, EveryTintReadsAsItsColourAndFollowsTheTheme)
{
    auto window = show(R"(
import QtQuick
import Brevant
Item { property int tint; property color tone: BrevantColors.tints[tint] }
)");
    QQuickItem *item = shownItem(*window);
    ASSERT_TRUE(item);
    const BrevantColors colors{appSettings, colorScheme};
    for (const char *theme : {"light", "dark"}) {
        AppSettings::setString(settings, AppSettings::Key::theme, QString::fromLatin1(theme));
        ASSERT_EQ(colors.dark(), qstrcmp(theme, "dark") == 0);
        for (int tint = ViewTint::Blue; tint <= ViewTint::None; ++tint) {
            item->setProperty("tint", tint);
            EXPECT_EQ(item->property("tone").value<QColor>().name(QColor::HexArgb),
                      colors.tintColor(ViewTint::Value(tint)).name(QColor::HexArgb))
                << theme << " " << ViewTint::Value(tint);
        }
    }
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// A value given at build shows at once and builds no leaving line; its first
// change after it showed builds one: the old text (in digit cells too, when the
// digits are tabular) slides out the way the value counts while the new one
// slides in, and later changes reuse that line.
TEST_F(DesignComponentsTest, RollingValueBuildsItsRollWithItsFirstChange)
{
    auto window = show(R"(
import QtQuick
import Brevant
Column {
    width: 200; height: 60
    RollingText { objectName: "plain"; width: 120; height: 24; text: "92.4%" }
    RollingText { objectName: "tabular"; width: 120; height: 24; text: "92.4%"; tabularDigits: true }
}
)");
    for (const char *name : {"plain", "tabular"}) {
        SCOPED_TRACE(name);
        auto *roll = window->findChild<QQuickItem *>(QString::fromLatin1(name));
        ASSERT_TRUE(roll);
        auto *current = roll->findChild<QQuickItem *>(QStringLiteral("rollingCurrent"));
        ASSERT_TRUE(current);
        ASSERT_TRUE(QTest::qWaitFor([&] { return roll->property("ready").toBool(); }, 1000));
        EXPECT_EQ(roll->findChild<QQuickItem *>(QStringLiteral("rollingLeaving")), nullptr)
            << "a value given at build does not roll";
        EXPECT_EQ(current->opacity(), 1.0);
        EXPECT_EQ(current->y(), 0.0);

        roll->setProperty("text", QStringLiteral("93.1%"));
        auto *leaving = roll->findChild<QQuickItem *>(QStringLiteral("rollingLeaving"));
        ASSERT_TRUE(leaving);
        EXPECT_EQ(leaving->property("text").toString(), QStringLiteral("92.4%"));
        EXPECT_EQ(current->property("text").toString(), QStringLiteral("93.1%"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return current->y() > 0 && leaving->opacity() > 0; }, 500))
            << "the new text comes up from below while the old one still shows";
        qreal leftAt = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            leftAt = std::min(leftAt, leaving->y());
            return current->y() == 0 && current->opacity() == 1.0 && leaving->opacity() == 0.0;
        }, 3000));
        EXPECT_LT(leftAt, 0) << "the old text leaves upwards";
        EXPECT_LT(leaving->z(), current->z()) << "the leaving line draws under the arriving one";

        // The leaving line draws its digits in cells as the current one does.
        const bool tabular = roll->property("tabularDigits").toBool();
        QString cellsText;
        for (QQuickItem *row : leaving->childItems()) {
            for (QQuickItem *cell : row->childItems()) {
                if (cell->isVisible() && cell->inherits("QQuickText"))
                    cellsText += cell->property("text").toString();
            }
        }
        EXPECT_EQ(cellsText, tabular ? QStringLiteral("92.4%") : QString());
        const QColor leavingColor = leaving->property("color").value<QColor>();
        EXPECT_EQ(leavingColor.alpha() == 0, tabular) << "the cells draw the tabular text, the line itself the plain";

        roll->setProperty("rollUp", false);
        roll->setProperty("text", QStringLiteral("90.0%"));
        EXPECT_EQ(roll->findChildren<QQuickItem *>(QStringLiteral("rollingLeaving")).size(), 1);
        EXPECT_EQ(leaving->property("text").toString(), QStringLiteral("93.1%"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return current->y() < 0; }, 500)) << "counting down comes from above";
        EXPECT_TRUE(QTest::qWaitFor([&] { return current->y() == 0 && leaving->opacity() == 0.0; }, 3000));
    }
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// The digit cells draw the value a character each, whatever the new value's
// length against the old one: a value of the same length keeps its cells and
// must still show its own characters, each digit in a cell of the widest
// digit's width.
TEST_F(DesignComponentsTest, DigitCellsFollowEveryNewValue)
{
    auto window = show(R"(
import QtQuick
import Brevant
RollingText { width: 200; height: 24; text: "2000 of 2000"; tabularDigits: true }
)");
    QQuickItem *roll = shownItem(*window);
    ASSERT_TRUE(roll);
    auto *current = roll->findChild<QQuickItem *>(QStringLiteral("rollingCurrent"));
    ASSERT_TRUE(current);
    const qreal digitWidth = roll->property("digitWidth").toReal();
    ASSERT_GT(digitWidth, 0);

    const auto cells = [&](QQuickItem *line, bool &digitsTabular) { return cellsText(line, digitWidth, digitsTabular); };

    const char *const values[] = {
        "1283 of 2000", // same length
        "321 of 2000",  // shorter
        "270 of 2000",  // same length again
        "2000 of 2000", // longer
        "7",
        "\u2014",           // a dash, no digit
        "1 \U0001F600 2",   // a character outside the basic plane is one cell
        "",
    };
    QString previous = QStringLiteral("2000 of 2000");
    for (const char *value : values) {
        const QString text = QString::fromUtf8(value);
        SCOPED_TRACE(value);
        roll->setProperty("text", text);
        bool tabular = false;
        EXPECT_EQ(cells(current, tabular), text);
        EXPECT_TRUE(tabular);
        if (auto *leaving = roll->findChild<QQuickItem *>(QStringLiteral("rollingLeaving"))) {
            EXPECT_EQ(cells(leaving, tabular), previous) << "the leaving line draws the old value";
            EXPECT_TRUE(tabular);
        }
        previous = text;
    }
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// An eliding value of tabular digits too wide for its item ends in "…" after
// the cells that fit, inside the item, while it still asks for its whole
// width; given that width it shows whole. Without elide it shows whole as ever.
TEST_F(DesignComponentsTest, ElidingTabularValueEndsInAnEllipsisInsideItsWidth)
{
    auto window = show(R"(
import QtQuick
import Brevant
RollingText { width: 120; height: 24; text: "30864197255586416640.0%"; tabularDigits: true; elide: Text.ElideRight }
)");
    QQuickItem *roll = shownItem(*window);
    ASSERT_TRUE(roll);
    auto *current = roll->findChild<QQuickItem *>(QStringLiteral("rollingCurrent"));
    ASSERT_TRUE(current);
    const qreal digitWidth = roll->property("digitWidth").toReal();
    QQuickItem *row = nullptr;
    for (QQuickItem *child : current->childItems())
        row = child->inherits("QQuickRow") ? child : row;
    ASSERT_TRUE(row);
    const QString whole = QStringLiteral("30864197255586416640.0%");
    bool tabular = false;

    QString text = cellsText(current, digitWidth, tabular);
    EXPECT_TRUE(tabular);
    EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
    EXPECT_GT(text.size(), 5) << "as many digits as fit stay";
    EXPECT_TRUE(whole.startsWith(text.chopped(1))) << text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return row->implicitWidth() <= roll->width(); }, 1000)) << row->implicitWidth();
    EXPECT_TRUE(roll->property("truncated").toBool());
    EXPECT_GT(roll->implicitWidth(), roll->width()) << "it asks for its whole width";

    roll->setWidth(roll->implicitWidth());
    EXPECT_EQ(cellsText(current, digitWidth, tabular), whole);
    EXPECT_FALSE(roll->property("truncated").toBool());

    roll->setWidth(120);
    roll->setProperty("elide", int(Qt::ElideNone));
    EXPECT_EQ(cellsText(current, digitWidth, tabular), whole);
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// A segmented picker given less width than its segments ask for narrows the
// widest first, to an equal share, so every segment stays inside it; short ones
// keep their width. Given its width every segment is as wide as it asks.
TEST_F(DesignComponentsTest, SegmentedPickerNarrowsItsWidestSegmentsToFit)
{
    auto window = show(R"(
import QtQuick
import Brevant
SegmentedPicker {
    width: 300
    model: ["All", "Laboratory Reports and Field Investigations", "Quizzes and Short Checks for Understanding", "B"]
}
)");
    QQuickItem *picker = shownItem(*window);
    ASSERT_TRUE(picker);
    const auto segment = [&](int i) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(picker, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
        return item;
    };
    ASSERT_GT(picker->implicitWidth(), 300);
    QTest::qWait(50);
    double right = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QQuickItem *item = segment(i);
        ASSERT_TRUE(item);
        const QRectF box = item->mapRectToItem(picker, QRectF(0, 0, item->width(), item->height()));
        EXPECT_GE(box.left() + 1, right) << "draws over the segment before";
        right = box.right();
        const bool narrowed = i == 1 || i == 2;
        EXPECT_EQ(item->width() < item->implicitWidth(), narrowed);
    }
    EXPECT_LE(right, picker->width() + 0.5);
    EXPECT_EQ(segment(1)->width(), segment(2)->width());

    picker->setWidth(picker->implicitWidth());
    QTest::qWait(50);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(segment(i)->width(), segment(i)->implicitWidth()) << i;
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

TEST_F(DesignComponentsTest, EqualHeightRowLevelsItsCards)
{
    auto window = show(R"(
import QtQuick
import Brevant
EqualHeightRow {
    width: 600
    Card { objectName: "short"; title: "Short" }
    Card { objectName: "tall"; title: "Tall"; Text { text: "a" } Text { text: "b" } Text { text: "c" } }
}
)");
    auto *shortCard = window->findChild<QQuickItem *>(QStringLiteral("short"));
    auto *tallCard = window->findChild<QQuickItem *>(QStringLiteral("tall"));
    ASSERT_TRUE(shortCard && tallCard);
    EXPECT_GT(tallCard->implicitHeight(), shortCard->implicitHeight());
    EXPECT_EQ(shortCard->height(), tallCard->height());
    EXPECT_EQ(shortCard->width(), tallCard->width());
    EXPECT_TRUE(warnings->warnings().isEmpty()) << warnings->text();
}

// Each ligature of the table must exist in the icon font; a misspelt one
// would draw its letters instead of a glyph. The program registers the icon font's
// own file at start (AppStartup::chooseFont()): with it every ligature must still be
// one glyph of the family, drawn exactly as the desktop's copy draws it.
TEST_F(DesignComponentsTest, EveryLigatureIsOneGlyphOfTheIconFont)
{
    QFont font(Symbols::fontFamily());
    font.setPixelSize(24);
    QStringList ligatures = {Symbols::fallback()};
    for (const QString &name : Symbols::names())
        ligatures.append(Symbols::ligatureFor(name));
    // The outline of each ligature's one glyph, empty where it is not one glyph.
    const auto outlines = [&] {
        QList<QPainterPath> drawn;
        for (const QString &ligature : std::as_const(ligatures)) {
            QTextLayout layout(ligature, QFont(font));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            qsizetype glyphs = 0;
            QPainterPath outline;
            for (const QGlyphRun &run : layout.glyphRuns()) {
                EXPECT_EQ(run.rawFont().familyName(), Symbols::fontFamily());
                glyphs += run.glyphIndexes().size();
                if (run.glyphIndexes().size() == 1)
                    outline = run.rawFont().pathForGlyph(run.glyphIndexes().constFirst());
            }
            EXPECT_EQ(glyphs, 1) << ligature.toStdString();
            drawn.append(glyphs == 1 ? outline : QPainterPath());
        }
        return drawn;
    };
    const QList<QPainterPath> desktops = outlines();
    AppStartup::chooseFont();
    const QList<QPainterPath> programs = outlines();
    ASSERT_EQ(programs.size(), desktops.size());
    for (qsizetype i = 0; i < ligatures.size(); ++i) {
        EXPECT_FALSE(desktops[i].isEmpty()) << ligatures[i].toStdString();
        EXPECT_TRUE(programs[i] == desktops[i]) << ligatures[i].toStdString();
    }
}
