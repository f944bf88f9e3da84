#include "support/TestProfile.h"

#include "design/SectionLayoutModel.h"
#include "design/SectionRowsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace {

// The course page's rows as "kind:section" or, for list rows, their text:
// "header;counts;...;[assignments;a;b;]".
QString rowsText(const SectionRowsModel &model)
{
    const QHash<int, QByteArray> names = model.roleNames();
    const int kind = names.key("kind");
    const int section = names.key("sectionId");
    const int display = names.key("display");
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        switch (index.data(kind).toInt()) {
        case SectionRowsModel::SectionRow:
            rows.append(index.data(section).toString());
            break;
        case SectionRowsModel::ListHead:
            rows.append(QLatin1Char('[') + index.data(section).toString());
            break;
        case SectionRowsModel::ListItem:
            rows.append(index.data(display).toString());
            break;
        case SectionRowsModel::ListFoot:
            rows.append(QStringLiteral("]"));
            break;
        }
    }
    return rows.join(QLatin1Char(';'));
}

class SectionRowsModelTest : public ::testing::Test
{
protected:
    SectionRowsModelTest()
    {
        sections.setSettings(&appSettings);
        sections.setPage(QStringLiteral("course"));
        list.setStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        rows.setSections(&sections);
        rows.setListSection(QStringLiteral("assignments"));
        rows.setList(&list);
        resets.clear();
    }

    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    SectionLayoutModel sections;
    QStringListModel list;
    SectionRowsModel rows;
    QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resets{&rows, &QAbstractItemModel::modelReset};
    QSignalSpy moves{&rows, &QAbstractItemModel::rowsMoved};
};

} // namespace

// Moving, hiding and showing sections and refilling the list are the same
// steps on the spliced rows, never a reset: a view keeps the delegates (and the
// cards' state) of every row that stays, and animates the rest.
TEST_F(SectionRowsModelTest, SectionsAndTheListMoveComeAndGoRowByRow)
{
    EXPECT_EQ(rowsText(rows), QStringLiteral("header;counts;trend;need;homework;[assignments;a;b;c;]"));

    sections.move(QStringLiteral("assignments"), -1);
    EXPECT_EQ(rowsText(rows), QStringLiteral("header;counts;trend;need;[assignments;a;b;c;];homework"));
    EXPECT_EQ(moves.count(), 1) << "the section and its list move in one step";
    sections.move(QStringLiteral("header"), 1);
    EXPECT_EQ(rowsText(rows), QStringLiteral("counts;header;trend;need;[assignments;a;b;c;];homework"));

    sections.toggle(QStringLiteral("assignments"));
    EXPECT_EQ(rowsText(rows), QStringLiteral("counts;header;trend;need;homework"));
    // The list changes while its section is hidden and shows as it is now.
    list.setStringList({QStringLiteral("x"), QStringLiteral("y")});
    sections.toggle(QStringLiteral("assignments"));
    EXPECT_EQ(rowsText(rows), QStringLiteral("counts;header;trend;need;[assignments;x;y;];homework"));

    // A list that starts over leaves and comes back within its section.
    list.setStringList({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("s")});
    EXPECT_EQ(rowsText(rows), QStringLiteral("counts;header;trend;need;[assignments;p;q;r;s;];homework"));
    list.setStringList({});
    EXPECT_EQ(rowsText(rows), QStringLiteral("counts;header;trend;need;[assignments;];homework"));
    list.insertRows(0, 2);
    list.setData(list.index(0), QStringLiteral("new"));
    list.setData(list.index(1), QStringLiteral("newer"));
    list.moveRows({}, 1, 1, {}, 0);
    list.removeRows(0, 1);
    EXPECT_EQ(rowsText(rows), QStringLiteral("counts;header;trend;need;[assignments;new;];homework"));

    // The list's own changes are told apart from the sections', so a view
    // animates only what the sections do.
    EXPECT_TRUE(rows.listChangedLast());
    sections.reset();
    EXPECT_FALSE(rows.listChangedLast());
    EXPECT_EQ(rowsText(rows), QStringLiteral("header;counts;trend;need;homework;[assignments;new;]"));
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(SectionRowsModelTest, ListRowsCarryTheirOwnRolesAndTheirSections)
{
    const QHash<int, QByteArray> names = rows.roleNames();
    const QModelIndex second = rows.index(7);
    EXPECT_EQ(second.data(names.key("display")).toString(), QStringLiteral("b"));
    EXPECT_EQ(second.data(names.key("sectionId")).toString(), QStringLiteral("assignments"));
    EXPECT_FALSE(second.data(names.key("pair")).toBool());
    // Section rows answer the list's roles with nothing.
    EXPECT_FALSE(rows.index(0).data(names.key("display")).isValid());

    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    list.setData(list.index(1), QStringLiteral("B"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 7);
    EXPECT_EQ(second.data(names.key("display")).toString(), QStringLiteral("B"));
}

// A half-width section shares its row, so its list stays inside its card.
TEST_F(SectionRowsModelTest, OnlyASectionAloneInItsRowOpensItsList)
{
    sections.setPage(QStringLiteral("dashboard"));
    rows.setListSection(QStringLiteral("coming"));
    EXPECT_EQ(rowsText(rows), QStringLiteral("greeting;numbers;recap;courses;trend;changes"));
    rows.setListSection(QStringLiteral("changes"));
    EXPECT_EQ(rowsText(rows), QStringLiteral("greeting;numbers;recap;courses;trend;[changes;a;b;c;]"));
    sections.toggle(QStringLiteral("changes"));
    EXPECT_EQ(rowsText(rows), QStringLiteral("greeting;numbers;recap;courses;trend"));
}
