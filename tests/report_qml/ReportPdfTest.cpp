/*
 * Checks the finished PDF from the outside: the report is saved, printed or written to a temporary
 * folder, and pdfinfo and pdftotext then read it back. The fixture prepares a ReportModel on the
 * demo student, and most tests change a copy of its content to strain the layout with many rows,
 * long lists, long words or markup. What is looked for is one Letter page, the expected text, a
 * footer that stays in place and words that keep inside the margins. Without both tools the tests
 * are skipped.
 */
#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "data/SampleData.h"
#include "support/TestProfile.h"
#include "views/report/ReportModel.h"
#include "views/report/ReportPainter.h"
#include "support/StatusLine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The dates looked for in the PDF, such as October 15, 2025, belong to this moment.
const QDateTime noon(QDate(2025, 10, 15), QTime(12, 0), QTimeZone("America/New_York"));

// Gives back standard output only. A program that cannot start, or that takes longer than 20
// seconds, yields an empty string, so a caller's search for expected text fails instead of
// hanging.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Both tools are needed: pdfinfo for the page count and size, pdftotext for the words and their
// positions.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

class ReportPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test needs to ask for the
        // tools itself.
        if (!havePoppler())
            GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
        profile.clock().set(noon);
        store.startDemo();
        model.setStore(&store);
    }
    void TearDown() override {}

    // Page count, size and text of a PDF file.
    void expectOneLetterPage(const QString &path)
    {
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // The run of spaces is pdfinfo's own column padding and has to match exactly.
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
        // 612 by 792 points is 8.5 by 11 inches at 72 points to the inch.
        EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();
    }

    // Writes the PDF of `content` under `name` in the test's folder; its path.
    QString writePdf(const ReportContent &content, const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // An empty path stands for a file that could not be opened or took no bytes, and callers
        // assert on it before reading further. On success the file is closed when the function
        // returns, so all of it is on disk before another program opens the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(ReportModel::pdfData(content)) <= 0)
            return {};
        return path;
    }

    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile;
    // The store is built from the profile, keyring and clock, so it has to be declared after them.
    // Members are destroyed in reverse order, which also keeps those three alive for as long as
    // the store.
    BrevantStore store{profile.profile(), keyring, clock};
    ReportModel model;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportPdfTest, SavedPdfIsOneLetterPageWithTheReportText)
{
    QString chosen;
    FakeDesktop desktop;
    // Keeps the file name the model proposes but moves it into the temporary folder. The full path
    // is remembered in `chosen`, to be compared with the file that is revealed and then read back.
    desktop.dialogs.saveAnswer = [&](const QString &proposed) {
        return chosen = dir.filePath(QFileInfo(proposed).fileName());
    };
    model.setDesktop(&desktop.services);
    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));
    EXPECT_EQ(desktop.revealer.revealed, QStringList{chosen});
    expectOneLetterPage(chosen);
    // With -layout the table's columns stay side by side as on the page, and the final "-" sends
    // the text to standard output instead of a file.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chosen, QStringLiteral("-")});
    for (const char *expected : {"Grade report", "Maya · 2025–26 · Marking Period 1", "October 15, 2025",
                                 "Sample data for a made-up student.", "OVERALL AVERAGE", "91.6%", "4.02", "3.71",
                                 "Honors Geometry", "Okafor, Grace", "Workbook p. 24-25 (Spanish 2), due Fri 10/10",
                                 "Fri 10/17 · Unit 2 Test: Parallel and Perpendicular Lines", "•",
                                 "Averages are running averages from Genesis"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // A search of the PDF finds words as typed: no ligature stands for their letters.
    const QString words = text.simplified();
    // simplified() turns line breaks into single spaces, so a phrase is found even where the
    // footer wraps. "final" is a good probe because many fonts join its f and i.
    EXPECT_TRUE(words.contains(QStringLiteral("not final grades"))) << words.toStdString();
    for (const char16_t ligature : {u'\uFB00', u'\uFB01', u'\uFB02', u'\uFB03', u'\uFB04'})
        EXPECT_FALSE(text.contains(QChar(ligature))) << text.toStdString();
}

TEST_F(ReportPdfTest, PrintedPdfIsOnePageAndThePrinterKeepsZeroMargins)
{
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // Stands in for the print window: it sends the output to a file and returns true to go ahead.
    PrintSetup printing([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A print dialog may hand back margins of its own.
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
        return true;
    });
    model.setPrintSetup(&printing);
    model.print();
    expectOneLetterPage(path);
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(QStringLiteral("Grade report")));
    // The 20-point margins set by the chooser must be gone again after printing, because the page
    // is laid out for the whole sheet.
    EXPECT_EQ(printing.printer().pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
}

// The scale the page is drawn at on a PDF page; zero when it cannot be drawn.
double fitScaleOnPdf(const ReportContent &content)
{
    // At 72 dots per inch one drawing unit is one point, the unit the page size is given in. The
    // buffer, writer and painter are declared in this order so that the painter is destroyed first
    // and finishes the page while its device still exists.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter;
    return painter.begin(&writer) ? ReportPainter::paint(painter, content) : 0;
}

TEST_F(ReportPdfTest, AFullYearIsDrawnSmallerWithEverySectionOnThePage)
{
    const ReportContent demo = model.content();
    // An exact comparison works here because a report that fits is not scaled at all.
    EXPECT_EQ(fitScaleOnPdf(demo), 1.0) << "a report that fits keeps the designed sizes";

    // Twelve courses with every list at its cap, as a busy student's report
    // stands: drawn at full size, its last two sections fell below the page.
    ReportContent full = demo;
    // Repeats the first course until there are twelve rows, since only the height of the table
    // matters here.
    while (full.tableRows.size() < 12)
        full.tableRows.append(full.tableRows.first());
    const QString longLine = QStringLiteral("Chapter review questions for the unit test, with the lab write-up and "
                                            "the reading log that goes with it");
    full.missing.clear();
    full.upcoming.clear();
    // Each line carries its number, so the last one of a list can be looked for by name further
    // down.
    for (int i = 0; i < ReportContent::missingCap; ++i)
        full.missing.append(QStringLiteral("Missing %1 ").arg(i) + longLine);
    for (int i = 0; i < ReportContent::upcomingCap; ++i)
        full.upcoming.append(QStringLiteral("Upcoming %1 ").arg(i) + longLine);
    full.homework.clear();
    for (int i = 0; i < ReportContent::homeworkCap; ++i)
        full.homework.append(QStringLiteral("Homework %1 ").arg(i) + longLine);
    const double scale = fitScaleOnPdf(full);
    // Staying above the smallest scale means the page was shrunk just as far as needed, not down
    // to the limit where lines start to be dropped.
    EXPECT_GT(scale, ReportPainter::minimumScale);
    EXPECT_LT(scale, 1.0);

    const QString path = writePdf(full, QStringLiteral("full.pdf"));
    ASSERT_FALSE(path.isEmpty());
    expectOneLetterPage(path);
    const QString words = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    // The highest numbers show that the lists were drawn to their ends: 7 is the last of 8
    // upcoming lines, 5 the last of 6 homework lines. The last phrase runs from the end of the
    // homework straight into the footer, so nothing was lost between them.
    for (const char *expected : {"Upcoming 7 Chapter review", "Homework written down", "Homework 5 Chapter review",
                                 "that goes with it Averages are running averages"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << "\n" << words.toStdString();
}

TEST_F(ReportPdfTest, ALongCourseListStaysOnOnePage)
{
    ReportContent content = model.content();
    // Sixty rows on top of the demo's own are more than shrinking can make room for, so rows have
    // to be left out while the footer is kept.
    for (int i = 0; i < 60; ++i)
        content.tableRows.append({QStringLiteral("Elective %1").arg(i), QStringLiteral("Teacher"), QStringLiteral("90.0%"),
                                  QStringLiteral("A"), QString()});
    const QString path = writePdf(content, QStringLiteral("long.pdf"));
    ASSERT_FALSE(path.isEmpty());
    expectOneLetterPage(path);
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(QStringLiteral("Averages")))
        << "the footer stays on the page";
}

// Past the smallest scale the page ends above the footer in whole lines: no
// line is cut through by the bottom edge, and nothing drawn below it hides in
// the PDF's text, whichever line the edge would have fallen on.
TEST_F(ReportPdfTest, ALongReportEndsInWholeLinesAboveTheFooter)
{
    const ReportContent demo = model.content();
    // Matches one word of pdftotext's -bbox output and captures its top, its bottom and its text.
    // Heights are measured downward from the top of the page, so a larger number is lower down.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // The different row counts move the body up and down against the bottom edge, so that the edge
    // would cut at different places in a line or between sections.
    for (const int extraRows : {26, 30, 33, 36, 40}) {
        SCOPED_TRACE(extraRows);
        ReportContent content = demo;
        for (int i = 0; i < extraRows; ++i)
            content.tableRows.append({QStringLiteral("Elective %1").arg(i), QStringLiteral("Teacher"),
                                      QStringLiteral("90.0%"), QStringLiteral("A"), QString()});
        content.missing.clear();
        for (int i = 0; i < ReportContent::missingCap; ++i)
            content.missing.append(QStringLiteral("Missing %1 Chapter review questions for the unit test").arg(i));
        const QString path = writePdf(content, QStringLiteral("end-%1.pdf").arg(extraRows));
        ASSERT_FALSE(path.isEmpty());
        const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        struct Box {
            double top, bottom;
            QString text;
        };
        QList<Box> words;
        double footerTop = -1;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            words.append({match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)});
            // The first "Averages" found is taken as the start of the footer, and the -1 marks
            // that none has been seen yet. Text added to the body must therefore not use this
            // word.
            if (words.last().text == QStringLiteral("Averages") && footerTop < 0)
                footerTop = words.last().top;
        }
        // Fails when no footer was found, as -1 is not above 600, and also when the footer has
        // moved up from the bottom of the 792-point page.
        ASSERT_GT(footerTop, 600) << boxes.toStdString();
        // The body stops 14 points above the footer.
        const double edge = footerTop - 14;
        int above = 0;
        for (const Box &box : words) {
            // Words on the footer's lines are passed over, with half a point allowed for rounding.
            // For a footer at 740 the body ends at 726, and a body word may reach down to 727 at
            // most.
            if (box.top >= footerTop - 0.5)
                continue;
            ++above;
            EXPECT_LE(box.bottom, edge + 1) << box.text.toStdString() << " from " << box.top << " to " << box.bottom
                                            << ", the body ends at " << edge;
        }
        // Without this count the loop would also pass on a page whose body is nearly empty.
        EXPECT_GT(above, 100);
    }
}

// Names as the portal may send them reach the page as their characters, and a
// title of one 200-letter word is broken to stay inside the page's margins.
TEST_F(ReportPdfTest, OddPortalTextIsPrintedAsSentAndInsideThePage)
{
    // Fifteen times 14 letters makes 210, cut to 200, with no space at which a line could break.
    const QString longWord = QStringLiteral("Photosynthesis").repeated(15).left(200);
    ReportContent content = model.content();
    content.subtitle = QStringLiteral("<b>Maya</b> · 2025–26 · Marking Period 1");
    // Tags must appear as typed, not turn text bold. The next row already holds "&lt;", which must
    // stay those four characters and not become "<", and the image tag must be printed as text
    // instead of being loaded.
    content.tableRows.first()[0] = QStringLiteral("<b>Honors</b> Geometry");
    content.tableRows.first()[1] = QStringLiteral("O'Brien & Sons &lt;tag&gt;");
    content.missing = {longWord + QStringLiteral(" (Biology Honors)"),
                       QStringLiteral("Lab <img src=http://127.0.0.1:9/x.png> (a & b)")};
    const QString path = writePdf(content, QStringLiteral("odd.pdf"));
    ASSERT_FALSE(path.isEmpty());
    expectOneLetterPage(path);
    const QString words = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    // The teacher's name is matched only up to "&lt;ta", so the check does not depend on how its
    // end fits into the column.
    for (const QString &expected : {QStringLiteral("<b>Maya</b>"), QStringLiteral("<b>Honors</b> Geometry"),
                                    QStringLiteral("O'Brien & Sons &lt;ta"),
                                    QStringLiteral("Lab <img src=http://127.0.0.1:9/x.png> (a & b)")})
        EXPECT_TRUE(words.contains(expected)) << expected.toStdString() << "\n" << words.toStdString();

    // Every word's box as the reader finds it: none reaches into the right margin.
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    int count = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++count) {
        const QRegularExpressionMatch match = it.next();
        // The right margin is 40 points, so words must end by 572, with half a point allowed for
        // rounding.
        EXPECT_LE(match.captured(2).toDouble(), 612 - 40 + 0.5) << match.captured(0).toStdString();
    }
    // Makes sure the pattern matched at all, since a loop over no words would pass.
    EXPECT_GT(count, 20);
}
