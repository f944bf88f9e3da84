/*
 * Checks the table that maps symbol names to the ligatures of the icon font. The first two tests
 * cover lookup of known and unknown names; the last gathers the names that sections, courses and
 * assignment statuses produce and requires each to be in the table.
 */
#include "design/SectionLayout.h"
#include "design/Symbols.h"

#include "data/GenesisParser.h"
#include "models/Models.h"

#include <gtest/gtest.h>

TEST(Symbols, KnownNamesMapToLigatures)
{
    struct Case {
        const char *symbol;
        const char *ligature;
    };
    const Case cases[] = {
        {"sparkles", "auto_awesome"},
        {"clock.fill", "watch_later"},
        {"checkmark.circle.fill", "check_circle"},
        {"touchid", "key"},
        {"slider.horizontal.below.square.and.square.filled", "dashboard_customize"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Symbols::ligatureFor(QString::fromLatin1(c.symbol)), QString::fromLatin1(c.ligature)) << c.symbol;
}

TEST(Symbols, UnknownNamesDrawTheFallback)
{
    // Lookup is exact: a capital letter or a trailing space makes a name unknown.
    for (const char *name : {"", "no.such.symbol", "Sparkles", "sparkles "}) {
        EXPECT_FALSE(Symbols::isKnown(QString::fromLatin1(name))) << name;
        EXPECT_EQ(Symbols::ligatureFor(QString::fromLatin1(name)), Symbols::fallback()) << name;
    }
}

// The symbols that the design kit itself and the model hand out must all be in the table.
TEST(Symbols, TableCoversTheSymbolsOfSectionsCoursesAndStatuses)
{
    QStringList used;
    for (SectionLayout::Page page : SectionLayout::allPages()) {
        for (const SectionLayout::Section &section : SectionLayout::sections(page))
            used.append(section.symbol);
    }
    // Pages and statuses are enumerated by the code, but these courses are listed by hand. A new
    // symbol in GenesisParser is covered only if a course here leads to it.
    for (const char *course : {"AP Computer Science A", "Physical Education", "English 10", "Spanish II",
                               "Engineering Design", "Honors Geometry", "Algebra II", "Chemistry", "AP Biology",
                               "Physics", "Health", "US History", "World Geography", "Studio Art", "Concert Band",
                               "Business Law", "Culinary Arts", "Earth Science", "Dance", "Theatre", "Broadcast Media",
                               "Study Hall"})
        used.append(GenesisParser::symbol(QString::fromLatin1(course)));
    for (AssignmentStatus status : AssignmentStatusInfo::allCases())
        used.append(AssignmentStatusInfo::symbol(status));
    // Asks isKnown because ligatureFor answers unknown names with the fallback, which would hide a
    // gap in the table.
    for (const QString &name : std::as_const(used))
        EXPECT_TRUE(Symbols::isKnown(name)) << name.toStdString();
}
