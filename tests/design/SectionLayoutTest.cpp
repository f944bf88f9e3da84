/*
 * Checks the functions that turn two settings strings into a page's layout. The hidden string is a
 * comma list of "page.id"; the order string holds "page:id,id" entries separated by semicolons.
 * Reading goes from the saved order to an arrangement of the page's sections, then drops the
 * hidden ones and pairs the rest into rows. Editing goes the other way: moved, toggled and reset
 * take the old strings and return new ones, carrying over the entries of other pages, even unknown
 * ones.
 */
#include "design/SectionLayout.h"

#include <gtest/gtest.h>

using SectionLayout::Page;

namespace {

QString ids(const QList<SectionLayout::Section> &sections)
{
    QStringList list;
    for (const SectionLayout::Section &s : sections)
        list.append(s.id);
    return list.join(QLatin1Char(','));
}

// Rows as "a+b;c": pairs joined by "+", rows by ";".
QString rowsText(const QList<QList<SectionLayout::Section>> &rows)
{
    QStringList list;
    for (const auto &row : rows)
        list.append(row.size() == 2 ? row[0].id + QLatin1Char('+') + row[1].id : row[0].id);
    return list.join(QLatin1Char(';'));
}

} // namespace

TEST(SectionLayout, CataloguesInDefaultOrder)
{
    EXPECT_EQ(ids(SectionLayout::sections(Page::today)), QStringLiteral("now,schedule,homework,coming"));
    EXPECT_EQ(ids(SectionLayout::sections(Page::dashboard)),
              QStringLiteral("greeting,numbers,recap,coming,courses,recent,trend,goals,changes"));
    EXPECT_EQ(ids(SectionLayout::sections(Page::course)),
              QStringLiteral("header,counts,trend,need,homework,assignments"));
    // The final true belongs to a section that can share a row, as recap does in the rows test
    // below.
    const SectionLayout::Section recap = SectionLayout::sections(Page::dashboard).at(2);
    EXPECT_EQ(recap, (SectionLayout::Section{QStringLiteral("recap"), QStringLiteral("Your week"),
                                             QStringLiteral("calendar"), true}));
}

TEST(SectionLayout, ParsesOrderStrings)
{
    struct Case {
        const char *name;
        QString raw;
        QMap<QString, QStringList> expected;
    };
    // "dashboard:" gives no entry at all, while "dashboard:," gives an entry with an empty list.
    // Empty pieces between separators are skipped, and page names are not checked at this stage.
    const Case cases[] = {
        {"empty", QString(), {}},
        {"two pages", QStringLiteral("today:now,schedule;dashboard:changes"),
         {{QStringLiteral("today"), {QStringLiteral("now"), QStringLiteral("schedule")}},
          {QStringLiteral("dashboard"), {QStringLiteral("changes")}}}},
        {"no ids", QStringLiteral("dashboard:"), {}},
        {"no page", QStringLiteral(":a,b"), {}},
        {"empty id list", QStringLiteral("dashboard:,"), {{QStringLiteral("dashboard"), {}}}},
        {"later entry wins", QStringLiteral("today:now;today:coming"), {{QStringLiteral("today"), {QStringLiteral("coming")}}}},
        {"unknown page kept", QStringLiteral(";;nowhere:x,,y;"), {{QStringLiteral("nowhere"), {QStringLiteral("x"), QStringLiteral("y")}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SectionLayout::orders(c.raw), c.expected) << c.name;
    // The result is sorted by page name, because the map keeps its keys in order. The empty list
    // is written as "dashboard:", which orders reads back as no entry.
    EXPECT_EQ(SectionLayout::encode({{QStringLiteral("today"), {QStringLiteral("now")}}, {QStringLiteral("dashboard"), {}}}),
              QStringLiteral("dashboard:;today:now"));
    EXPECT_EQ(SectionLayout::encode({}), QString());
}

TEST(SectionLayout, ArrangementFollowsTheSavedOrder)
{
    struct Case {
        const char *name;
        Page page;
        QString orderRaw;
        QString expected;
    };
    // A section missing from the saved order goes right after the one before it in the default
    // order, or to the front if it is the first. With "today:coming,schedule", now goes to the
    // front and homework follows schedule, giving now,coming,schedule,homework. A section added to
    // the catalogue later thus finds a place in orders saved earlier.
    const Case cases[] = {
        {"no saved order", Page::dashboard, QString(),
         QStringLiteral("greeting,numbers,recap,coming,courses,recent,trend,goals,changes")},
        {"missing sections go after their predecessor", Page::dashboard, QStringLiteral("dashboard:changes,greeting"),
         QStringLiteral("changes,greeting,numbers,recap,coming,courses,recent,trend,goals")},
        {"unknown ids dropped", Page::today, QStringLiteral("today:coming,ghost,now"),
         QStringLiteral("coming,now,schedule,homework")},
        {"first section missing goes to the front", Page::today, QStringLiteral("today:coming,schedule"),
         QStringLiteral("now,coming,schedule,homework")},
        {"empty id list", Page::today, QStringLiteral("today:,"), QStringLiteral("now,schedule,homework,coming")},
        {"other case matches nothing", Page::today, QStringLiteral("Today:coming"),
         QStringLiteral("now,schedule,homework,coming")},
        {"repeated id keeps its first place", Page::today, QStringLiteral("today:coming,now,coming"),
         QStringLiteral("coming,now,schedule,homework")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(SectionLayout::arrangement(c.page, c.orderRaw)), c.expected) << c.name;
}

TEST(SectionLayout, MovedRewritesTheOrder)
{
    struct Case {
        const char *name;
        Page page;
        QString id;
        int delta;
        QString orderRaw;
        QString expected;
    };
    // Has empty entries and an unknown page on purpose. A move that changes nothing must return
    // the string exactly as it was, without tidying it.
    const QString messy = QStringLiteral(";nowhere:x;;today:homework,now");
    // A move swaps a section with its neighbour in the full arrangement and writes that whole
    // arrangement, not just the ids saved before. From "today:ghost,now" the arrangement is
    // now,schedule,homework,coming; moving now down by one gives schedule,now,homework,coming, and
    // ghost is gone.
    const Case cases[] = {
        {"first entry written whole", Page::today, QStringLiteral("schedule"), -1, QString(),
         QStringLiteral("today:schedule,now,homework,coming")},
        {"first up is unchanged", Page::today, QStringLiteral("homework"), -1, messy, messy},
        {"last down is unchanged", Page::dashboard, QStringLiteral("changes"), 1, messy, messy},
        {"unknown id is unchanged", Page::today, QStringLiteral("ghost"), 1, messy, messy},
        {"other entries carried and sorted", Page::dashboard, QStringLiteral("greeting"), 1,
         QStringLiteral("today:coming;zzz:a"),
         QStringLiteral("dashboard:numbers,greeting,recap,coming,courses,recent,trend,goals,changes;today:coming;zzz:a")},
        {"unknown ids are dropped on write", Page::today, QStringLiteral("now"), 1, QStringLiteral("today:ghost,now"),
         QStringLiteral("today:schedule,now,homework,coming")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SectionLayout::moved(c.page, c.id, c.delta, c.orderRaw), c.expected) << c.name;
}

TEST(SectionLayout, ToggledAndReset)
{
    // Toggling adds the entry if it is absent and removes it if present. Either way the list comes
    // back sorted and without empty pieces.
    EXPECT_EQ(SectionLayout::toggled(Page::today, QStringLiteral("coming"), QStringLiteral(",dashboard.recap,,course.need")),
              QStringLiteral("course.need,dashboard.recap,today.coming"));
    EXPECT_EQ(SectionLayout::toggled(Page::dashboard, QStringLiteral("recap"), QStringLiteral("dashboard.recap,x.y")),
              QStringLiteral("x.y"));
    // Toggling twice restores the same set of entries but not their order: "b.z,a.z" comes back as
    // "a.z,b.z".
    const QString once = SectionLayout::toggled(Page::course, QStringLiteral("need"), QStringLiteral("b.z,a.z"));
    EXPECT_EQ(SectionLayout::toggled(Page::course, QStringLiteral("need"), once), QStringLiteral("a.z,b.z"));

    // Everything under the page's name goes, even the unknown id dashboard.x, while nowhere stays
    // although it is no known page.
    const SectionLayout::Reset cleared =
        SectionLayout::reset(Page::dashboard, QStringLiteral("today.coming,dashboard.recap,dashboard.x,nowhere.y"),
                             QStringLiteral("today:coming;dashboard:changes;nowhere:a"));
    EXPECT_EQ(cleared.hidden, QStringLiteral("nowhere.y,today.coming"));
    EXPECT_EQ(cleared.order, QStringLiteral("nowhere:a;today:coming"));
}

TEST(SectionLayout, RowsPairHalfWidthSectionsGreedily)
{
    struct Case {
        const char *name;
        Page page;
        QString hiddenRaw;
        QString orderRaw;
        QString expected;
    };
    // Pairing looks at neighbours among the visible sections, in arranged order, and never reaches
    // past a full-width one. In the third case the arrangement is
    // greeting,numbers,recap,changes,coming,courses,recent,trend,goals: changes is full width, so
    // recap stays alone, and goals is left over at the end.
    const Case cases[] = {
        {"default dashboard", Page::dashboard, QString(), QString(),
         QStringLiteral("greeting;numbers;recap+coming;courses+recent;trend+goals;changes")},
        {"coming hidden", Page::dashboard, QStringLiteral("dashboard.coming"), QString(),
         QStringLiteral("greeting;numbers;recap+courses;recent+trend;goals;changes")},
        {"half next to a full one stands alone", Page::dashboard, QString(),
         QStringLiteral("dashboard:recap,changes,coming,courses"),
         QStringLiteral("greeting;numbers;recap;changes;coming+courses;recent+trend;goals")},
        {"today has one section per row", Page::today, QStringLiteral("today.schedule"), QString(),
         QStringLiteral("now;homework;coming")},
        {"all hidden", Page::today, QStringLiteral("today.now,today.schedule,today.homework,today.coming"), QString(),
         QString()},
        {"spaces and case match nothing", Page::dashboard, QStringLiteral("dashboard. recap,Dashboard.recap"), QString(),
         QStringLiteral("greeting;numbers;recap+coming;courses+recent;trend+goals;changes")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowsText(SectionLayout::rows(c.page, c.hiddenRaw, c.orderRaw)), c.expected) << c.name;
}
