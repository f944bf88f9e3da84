/*
 * Times Gumbo alone and GenesisParser on the same page bytes, first in separate benchmarks and
 * then paired within one iteration. Each page is read or built once, on first use, and kept in a
 * function-local static, so file access stays outside the timed loops. The parser benchmarks
 * decode the bytes to a QString on every pass, while Gumbo takes them directly. In the paired
 * benchmarks the ordinary time covers both parses, and the counters tell them apart.
 */
#include "data/GenesisParser.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

// How the page parsers compare with the bare HTML5 parse they stand on: the
// grading page, and an assignment list of 2,000 rows (about 1 MB) built from the
// rows of the fixture student's list.
namespace {

QByteArray fixture(const char *path)
{
    // BREVANT_FIXTURES_DIR has to be a string literal, since it is joined to the slash at compile
    // time.
    QFile file(QStringLiteral(BREVANT_FIXTURES_DIR "/") + QString::fromLatin1(path));
    // Throwing leaves the caller's static page unset, so a missing file is not kept as an empty
    // page.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing fixture ") + path);
    return file.readAll();
}

const QByteArray &gradingPage()
{
    static const QByteArray page = fixture("portal/grading/typical.html");
    return page;
}

const QByteArray &longAssignmentList()
{
    static const QByteArray page = [] {
        const QString source = QString::fromUtf8(fixture("portal/site/assignments.html"));
        // The lazy match ends each row at its first closing tag; a greedy one would run on to the
        // last row. Rows may span lines, hence the dot option.
        static const QRegularExpression rowPattern(QStringLiteral("<tr class=\"listroweven\">.*?</tr>"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        QStringList rows;
        for (const auto &match : rowPattern.globalMatch(source))
            rows.append(match.captured(0));
        // The page keeps everything before the first matched row and everything from the first
        // closing table tag on; what lay between gives way to the generated rows. That tag must
        // therefore follow the rows, and at least one row must match.
        const qsizetype tableEnd = source.indexOf(QStringLiteral("</table>"));
        const qsizetype firstRow = source.indexOf(rows.first());
        QString page = source.left(firstRow);
        // Rows are reused in turn: with 3 of them, row 1 serves i = 1, 4, 7. The number put before
        // the closing bold tag tells the copies apart, and replace() works on a copy so that the
        // source row stays unnumbered.
        for (int i = 0; i < 2000; ++i)
            page += QString(rows[i % rows.size()]).replace(QStringLiteral("</b>"), QStringLiteral(" %1</b>").arg(i)) + u'\n';
        page += source.mid(tableEnd);
        return page.toUtf8();
    }();
    return page;
}

// Gumbo with the options the program parses with: no error list kept.
void gumboOnce(const QByteArray &page)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, page.constData(), size_t(page.size()));
    benchmark::DoNotOptimize(output->root);
    // The options carry the deallocator, so the tree is freed with those it was made with. Freeing
    // counts towards the measured time.
    gumbo_destroy_output(&options, output);
}

void bareGumbo(benchmark::State &state, const QByteArray &page)
{
    for (auto _ : state)
        gumboOnce(page);
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

// The parser's time over the bare parse's, each iteration timing one of each
// back to back, so that a load on the machine weighs on both alike: the
// counter "ratio" is the median of the iterations' ratios.
template<typename Parse>
void parseOverGumbo(benchmark::State &state, const QByteArray &page, Parse parse)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> gumbo, parser, ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        gumboOnce(page);
        const auto between = Clock::now();
        // Decoding is charged to the parser, so the ratio includes it.
        parse(QString::fromUtf8(page));
        const auto end = Clock::now();
        gumbo.push_back(std::chrono::duration<double, std::micro>(between - start).count());
        parser.push_back(std::chrono::duration<double, std::micro>(end - between).count());
        // Taken before the medians sort each list on its own, which loses the pairing. Gumbo times
        // 100, 200, 300 and parser times 300, 400, 1500 give ratios 3, 2, 5 with median 3, while
        // the medians alone would give 2.
        ratios.push_back(parser.back() / gumbo.back());
    }
    // Sorts the caller's list in place; of an even number of values it takes the upper middle one,
    // so the third of four.
    const auto median = [](std::vector<double> &values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    state.counters["gumbo_us"] = median(gumbo);
    state.counters["parser_us"] = median(parser);
    state.counters["ratio"] = median(ratios);
}

void BM_GumboParse_GradingPage(benchmark::State &state)
{
    bareGumbo(state, gradingPage());
}

void BM_GumboParse_AssignmentList2000(benchmark::State &state)
{
    bareGumbo(state, longAssignmentList());
}

// From the page's bytes, as the session hands them over (UTF-8 decoding included).
void BM_ParseCourses_GradingPage(benchmark::State &state)
{
    const QByteArray &page = gradingPage();
    for (auto _ : state) {
        const QList<Course> courses = GenesisParser::parseCourses(QString::fromUtf8(page));
        benchmark::DoNotOptimize(courses.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

void BM_ParseAssignments_AssignmentList2000(benchmark::State &state)
{
    const QByteArray &page = longAssignmentList();
    for (auto _ : state) {
        const QList<Assignment> assignments = GenesisParser::parseAssignments(QString::fromUtf8(page));
        // Must agree with the row count in longAssignmentList(); a parser that dropped rows would
        // otherwise just look faster.
        if (assignments.size() != 2000)
            state.SkipWithError("the generated list did not parse into 2,000 assignments");
        benchmark::DoNotOptimize(assignments.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

void BM_ParseOverGumbo_GradingPage(benchmark::State &state)
{
    parseOverGumbo(state, gradingPage(), [](const QString &page) {
        benchmark::DoNotOptimize(GenesisParser::parseCourses(page).size());
    });
}

void BM_ParseOverGumbo_AssignmentList2000(benchmark::State &state)
{
    parseOverGumbo(state, longAssignmentList(), [](const QString &page) {
        benchmark::DoNotOptimize(GenesisParser::parseAssignments(page).size());
    });
}

} // namespace

BENCHMARK(BM_GumboParse_GradingPage);
BENCHMARK(BM_ParseCourses_GradingPage);
BENCHMARK(BM_GumboParse_AssignmentList2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAssignments_AssignmentList2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOverGumbo_GradingPage);
BENCHMARK(BM_ParseOverGumbo_AssignmentList2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
