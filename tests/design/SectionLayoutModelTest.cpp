/*
 * Drives the section layout model as an editor would, through setPage, toggle, move and reset, and
 * checks both the stored settings and the rows that result. The model holds the visible rows, with
 * two sections in a row where they pair, and its entries model lists the page's sections, hidden
 * ones included. Edits go into the settings as text, and the rows are then read back from the
 * model. The tests also pin which signals an edit sends, because views depend on them.
 */
#include "support/ModelSnapshot.h"
#include "support/TestProfile.h"

#include "design/SectionLayoutModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Key = AppSettings::Key;

namespace {

// Writes the rows as "a+b;c", reading them through the model's roles as a view would, so that a
// wrong role shows up here as well.
QString rowsText(const SectionLayoutModel &model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        QString row = index.data(SectionLayoutModel::SectionIdRole).toString();
        if (index.data(SectionLayoutModel::PairRole).toBool())
            row += QLatin1Char('+') + index.data(SectionLayoutModel::SecondIdRole).toString();
        rows.append(row);
    }
    return rows.join(QLatin1Char(';'));
}

} // namespace

// The order of the members matters: the settings wrapper needs the profile, and the testers need
// the model. Destruction runs in reverse, so the testers go before the model they watch. The
// constructor body runs after all of them exist, so even setSettings happens under the testers,
// which abort the run on a broken model signal.
class SectionLayoutModelTest : public ::testing::Test
{
protected:
    SectionLayoutModelTest() { model.setSettings(&appSettings); }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
    Settings appSettings{settings()};
    SectionLayoutModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester entriesTester{model.entries(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SectionLayoutModelTest, EditsRewriteTheSettingsAndTheRowsFollow)
{
    model.setPage(QStringLiteral("dashboard"));
    EXPECT_EQ(model.heading(), QStringLiteral("Customize Dashboard"));
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+coming;courses+recent;trend+goals;changes"));

    // Hiding one half of a pair shifts the later pairs: courses moves up beside recap, trend joins
    // recent, and goals is left alone.
    model.toggle(QStringLiteral("coming"));
    EXPECT_EQ(AppSettings::stringValue(settings(), Key::hiddenSections), QStringLiteral("dashboard.coming"));
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+courses;recent+trend;goals;changes"));

    model.move(QStringLiteral("changes"), -1);
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+courses;recent+trend;changes;goals"));

    // This replaces the whole hidden list, dashboard.coming included, with an entry of another
    // page. Resetting the dashboard must leave that entry alone.
    AppSettings::setString(settings(), Key::hiddenSections, QStringLiteral("today.now"));
    model.reset();
    EXPECT_EQ(AppSettings::stringValue(settings(), Key::hiddenSections), QStringLiteral("today.now"));
    EXPECT_EQ(AppSettings::stringValue(settings(), Key::sectionOrder), QString());
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+coming;courses+recent;trend+goals;changes"));
}

TEST_F(SectionLayoutModelTest, EntriesListHiddenSectionsWithTheirPlace)
{
    AppSettings::setString(settings(), Key::hiddenSections,
                           QStringLiteral("today.now,today.schedule,today.homework,today.coming"));
    model.setPage(QStringLiteral("today"));
    EXPECT_EQ(model.rowCount(), 0);
    // The reference is taken once and used again after the page changes below, so the model must
    // keep the same entries object.
    const SectionEntriesModel &entries = *model.entries();
    EXPECT_TRUE(ModelSnapshot::matches(entries, QStringLiteral("section-entries-today-hidden")));

    // An edit changes the editor's rows in place: only the rows it touched.
    QSignalSpy changed(&entries, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&entries, &QAbstractItemModel::modelReset);
    model.toggle(QStringLiteral("homework"));
    EXPECT_EQ(rowsText(model), QStringLiteral("homework"));
    EXPECT_TRUE(entries.index(2).data(SectionEntriesModel::ShownRole).toBool());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    // A move moves the section's row (its delegate, and the keyboard on it,
    // go along); the rows that left or reached an end say so.
    QSignalSpy moved(&entries, &QAbstractItemModel::rowsMoved);
    model.move(QStringLiteral("now"), 1);
    EXPECT_EQ(entries.index(1).data(SectionEntriesModel::SectionIdRole).toString(), QStringLiteral("now"));
    ASSERT_EQ(moved.size(), 1);
    // This is the total so far: one signal from the toggle and one from the move.
    EXPECT_EQ(changed.size(), 2) << "which rows are first and last";
    EXPECT_FALSE(entries.index(1).data(SectionEntriesModel::FirstRole).toBool());
    EXPECT_TRUE(entries.index(0).data(SectionEntriesModel::FirstRole).toBool());
    // Counted before the page switch, so it covers just the two edits. A reset would make views
    // rebuild their delegates.
    EXPECT_EQ(reset.size(), 0);

    model.setPage(QStringLiteral("dashboard"));
    EXPECT_EQ(entries.rowCount(), 9);
    EXPECT_TRUE(entries.index(8).data(SectionEntriesModel::LastRole).toBool());
}

TEST_F(SectionLayoutModelTest, UnknownPageShowsNothingAndWritesNothing)
{
    // Page names are matched by case, so this is not the dashboard.
    model.setPage(QStringLiteral("Dashboard"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.entries()->rowCount(), 0);
    model.toggle(QStringLiteral("recap"));
    model.reset();
    // The key must be absent, which is stricter than holding an empty value.
    EXPECT_FALSE(settings().contains(Key::hiddenSections));
    model.setPage(QStringLiteral("course"));
    EXPECT_EQ(model.heading(), QStringLiteral("Customize Course pages"));
    EXPECT_EQ(model.rowCount(), 6);
}
