#include "support/ScopedSettings.h"

#include "design/SectionLayoutModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace Key = AppSettings::Key;

namespace {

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

class SectionLayoutModelTest : public ::testing::Test
{
protected:
    ScopedSettings settings;
    SectionLayoutModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SectionLayoutModelTest, EditsRewriteTheSettingsAndTheRowsFollow)
{
    model.setPage(QStringLiteral("dashboard"));
    EXPECT_EQ(model.heading(), QStringLiteral("Customize Dashboard"));
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+coming;courses+recent;trend+goals;changes"));

    model.toggle(QStringLiteral("coming"));
    EXPECT_EQ(AppSettings::stringValue(Key::hiddenSections), QStringLiteral("dashboard.coming"));
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+courses;recent+trend;goals;changes"));

    model.move(QStringLiteral("changes"), -1);
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+courses;recent+trend;changes;goals"));

    AppSettings::setString(Key::hiddenSections, QStringLiteral("today.now"));
    model.reset();
    EXPECT_EQ(AppSettings::stringValue(Key::hiddenSections), QStringLiteral("today.now"));
    EXPECT_EQ(AppSettings::stringValue(Key::sectionOrder), QString());
    EXPECT_EQ(rowsText(model), QStringLiteral("greeting;numbers;recap+coming;courses+recent;trend+goals;changes"));
}

TEST_F(SectionLayoutModelTest, EntriesListHiddenSectionsWithTheirPlace)
{
    AppSettings::setString(Key::hiddenSections, QStringLiteral("today.now,today.schedule,today.homework,today.coming"));
    model.setPage(QStringLiteral("today"));
    EXPECT_EQ(model.rowCount(), 0);
    const QVariantList entries = model.entries();
    ASSERT_EQ(entries.size(), 4);
    const QVariantMap first = entries.first().toMap();
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), QStringLiteral("Right now"));
    EXPECT_FALSE(first.value(QStringLiteral("shown")).toBool());
    EXPECT_TRUE(first.value(QStringLiteral("first")).toBool());
    EXPECT_TRUE(entries.last().toMap().value(QStringLiteral("last")).toBool());

    model.toggle(QStringLiteral("homework"));
    EXPECT_EQ(rowsText(model), QStringLiteral("homework"));
    EXPECT_TRUE(model.entries().at(2).toMap().value(QStringLiteral("shown")).toBool());
}

TEST_F(SectionLayoutModelTest, UnknownPageShowsNothingAndWritesNothing)
{
    model.setPage(QStringLiteral("Dashboard"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.entries().isEmpty());
    model.toggle(QStringLiteral("recap"));
    model.reset();
    EXPECT_FALSE(AppSettings::contains(Key::hiddenSections));
    model.setPage(QStringLiteral("course"));
    EXPECT_EQ(model.heading(), QStringLiteral("Customize Course pages"));
    EXPECT_EQ(model.rowCount(), 6);
}
