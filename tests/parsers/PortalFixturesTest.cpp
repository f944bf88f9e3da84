// Each portal page kind has a folder of pages under tests/fixtures/portal/ with
// the expected reading of each page beside it (<case>.html.json).

#include "support/FixtureSnapshot.h"

#include "PortalJson.h"

#include "data/GenesisError.h"
#include "data/GenesisParser.h"
#include "html/HtmlError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace {

using PortalJson::optional;
using PortalJson::readPage;
using PortalJson::toJson;

// Runs a throwing parser and turns its error into JSON, so broken pages pin
// which error they give.
QJsonValue reading(const std::function<QJsonValue()> &parse)
{
    try {
        return parse();
    } catch (const GenesisError &error) {
        // The kind is stored as its number, so reordering that enum changes the expected files.
        return QJsonObject{{"genesisError", QJsonObject{{"kind", int(error.kind())}, {"message", error.message()}}}};
    } catch (const HtmlError &error) {
        return QJsonObject{{"htmlError", error.message()}};
    }
}

QJsonValue readGradingPage(const QString &html)
{
    QJsonObject result;
    // Only the course list is wrapped, so a page that breaks it still shows which name and school
    // year can be read.
    result.insert("courses", reading([&] {
        QJsonArray courses;
        for (const Course &course : GenesisParser::parseCourses(html))
            courses.append(toJson(course));
        return courses;
    }));
    // Pages without a readable name pin the fallback, which is "jdoe" here.
    result.insert("studentName", GenesisParser::studentName(html, QStringLiteral("jdoe@example.org")));
    result.insert("schoolYear", optional(GenesisParser::schoolYear(html)));
    return result;
}

QJsonValue readAssignmentList(const QString &html)
{
    // The list is one reading: an error partway replaces the whole array, and no rows gathered so
    // far are kept.
    return reading([&] {
        QJsonArray assignments;
        for (const Assignment &assignment : GenesisParser::parseAssignments(html))
            assignments.append(toJson(assignment));
        return assignments;
    });
}

QJsonValue readGradebookSummary(const QString &html)
{
    QJsonArray links;
    QStringList names;
    // The link names found here are the names searched for next, so a link that is not recognised
    // also loses its grade in the result.
    for (const GenesisParser::CourseLink &link : GenesisParser::courseSummaryLinks(html)) {
        links.append(QJsonObject{{"name", link.name}, {"code", link.code}, {"section", link.section},
                                 {"markingPeriod", link.markingPeriod}});
        names.append(link.name);
    }
    QJsonObject grades;
    const auto current = GenesisParser::currentGrades(html, names);
    // The hash has no fixed order, but QJsonObject sorts its keys, so the output stays stable
    // between runs.
    for (auto it = current.begin(); it != current.end(); ++it)
        grades.insert(it.key(), QJsonObject{{"average", it->average}, {"letter", optional(it->letter)}});
    return QJsonObject{{"links", links}, {"currentGrades", grades}};
}

QJsonValue readCourseSummary(const QString &html)
{
    // Stays null when no range is found, which keeps the key in the snapshot and makes the absence
    // visible.
    QJsonValue period;
    if (const auto range = GenesisParser::markingPeriodRange(html))
        period = QJsonObject{{"name", range->name}, {"start", range->start.toString(Qt::ISODate)},
                             {"end", range->end.toString(Qt::ISODate)}};
    QJsonObject weights;
    const auto categories = GenesisParser::categoryWeights(html);
    for (auto it = categories.begin(); it != categories.end(); ++it)
        weights.insert(it.key(), it.value());
    return QJsonObject{{"markingPeriod", period}, {"categoryWeights", weights}};
}

// Shared base for the page kinds. The test parameter is the path of one page; check reads it,
// hands the text to the given reader and compares the JSON with the expected file.
class PageKind : public ::testing::TestWithParam<std::string>
{
protected:
    void check(const std::function<QJsonValue(const QString &)> &read)
    {
        const QString path = QString::fromStdString(GetParam());
        EXPECT_TRUE(FixtureSnapshot::matchesExpected(path, read(readPage(path))));
    }
};

// Labels each case in the test output by its page instead of the running number GoogleTest would
// use. GoogleTest requires such names to be unique within a suite and to hold only letters, digits
// and underscores.
std::string nameOf(const ::testing::TestParamInfo<std::string> &info)
{
    return FixtureSnapshot::caseName(info.param);
}

// Each use makes its own subclass, since GoogleTest names a suite after its class. The cases come
// from the folder's inputs, so adding a page needs no new test code. The folder must be a string
// literal, because QStringLiteral accepts nothing else.
#define BREVANT_PAGE_KIND(Suite, folder, reader)                                                      \
    class Suite : public PageKind {};                                                                 \
    TEST_P(Suite, ReadsAsExpected) { check(reader); }                                                 \
    INSTANTIATE_TEST_SUITE_P(Fixtures, Suite,                                                         \
                             ::testing::ValuesIn(FixtureSnapshot::inputs(QStringLiteral(folder))), nameOf)

BREVANT_PAGE_KIND(GradingPage, "portal/grading", readGradingPage);
BREVANT_PAGE_KIND(AssignmentList, "portal/assignments", readAssignmentList);
BREVANT_PAGE_KIND(GradebookSummary, "portal/summary", readGradebookSummary);
BREVANT_PAGE_KIND(CourseSummary, "portal/course", readCourseSummary);

// Every folder must hold cases; an empty one would pass silently.
TEST(PortalFixtures, EveryPageKindHasCases)
{
    // This list repeats the folders used by the macro calls above, so a new page kind must be
    // added in both places.
    for (const char *folder : {"portal/grading", "portal/assignments", "portal/summary", "portal/course"})
        EXPECT_FALSE(FixtureSnapshot::inputs(QString::fromLatin1(folder)).empty()) << folder;
}

} // namespace
