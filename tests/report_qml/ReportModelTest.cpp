#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "support/GradeStoreTest.h"
#include "support/TestProfile.h"
#include "data/Credentials.h"
#include "data/SampleData.h"
#include "util/FileIO.h"
#include "views/report/ReportModel.h"
#include "support/StatusLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// The report of the demo student, saved where the save dialog answers `choice`.
struct SaveFixture {
    SaveFixture()
    {
        store.startDemo();
        model.setStore(&store);
        model.setDesktop(&desktop.services);
        desktop.dialogs.saveAnswer = [this](const QString &) { return choice; };
    }

    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile;
    BrevantStore store{profile.profile(), keyring, clock};
    ReportModel model;
    QTemporaryDir dir;
    FakeDesktop desktop;
    QString choice;
};

} // namespace

TEST(ReportModelTest, SavingReportsEveryOutcome)
{
    SaveFixture f;
    ReportModel &model = f.model;
    QTemporaryDir &dir = f.dir;
    const QStringList &revealed = f.desktop.revealer.revealed;
    QString &choice = f.choice;

    choice = dir.filePath(QStringLiteral("report.pdf"));
    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));
    EXPECT_EQ(revealed, QStringList{choice});
    EXPECT_TRUE(QFile(choice).size() > 0);
    // The report lists every grade: a new file is the student's alone, like
    // everything else the program writes.
    EXPECT_EQ(QFile(choice).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A name typed without an extension is saved as a PDF file, shown where PDFs are listed.
    choice = dir.filePath(QStringLiteral("for mom"));
    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));
    EXPECT_EQ(revealed.last(), choice + QStringLiteral(".pdf"));
    EXPECT_FALSE(QFileInfo::exists(choice));

    choice.clear(); // cancelled: nothing written, the message stays
    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));

    // A "folder" that is a plain file cannot be written into, whoever runs the test.
    QFile plain(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    choice = plain.fileName() + QStringLiteral("/report.pdf");
    model.savePdf();
    EXPECT_TRUE(statusLine(model).startsWith(QStringLiteral("Couldn't save: "))) << statusLine(model).toStdString();
    EXPECT_GT(statusLine(model).size(), QStringLiteral("Couldn't save: ").size());
    EXPECT_EQ(revealed.size(), 2) << "nothing revealed after a failure";
}

// Saving over a report already there: the old file stays whole until the new one is
// complete beside it, so a save cut short (here by a file-size limit, as a full disk
// or a killed process would cut it) leaves the old report as it was. A save that
// completes keeps the permissions the student gave the file.
TEST(ReportModelTest, ASaveCutShortLeavesTheEarlierReportWhole)
{
    SaveFixture f;
    ReportModel &model = f.model;
    QTemporaryDir &dir = f.dir;
    f.choice = dir.filePath(QStringLiteral("report.pdf"));
    const QString &choice = f.choice;
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    {
        QFile earlier(choice);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier report");
        earlier.close();
        ASSERT_TRUE(earlier.setPermissions(shared));
    }

    FileIO::waitForWrites();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit small{4096, before.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    model.savePdf();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(statusLine(model).startsWith(QStringLiteral("Couldn't save: "))) << statusLine(model).toStdString();
    EXPECT_GT(model.pdfData().size(), 4096) << "the limit cuts the new report";
    QFile kept(choice);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier report"));
    kept.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")})
        << "nothing half-written is left beside it";

    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("%PDF"));
    EXPECT_EQ(kept.permissions(), shared);
    kept.close();

    // A link the student chose is saved through to the report it names.
    f.choice = dir.filePath(QStringLiteral("latest.pdf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("report.pdf")), f.choice));
    ASSERT_TRUE(kept.resize(0));
    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));
    EXPECT_TRUE(QFileInfo(f.choice).isSymLink());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("%PDF"));
}

TEST(ReportModelTest, CancelledPrintPrintsNothing)
{
    int asked = 0;
    PrintSetup printing([&](QPrinter &printer) {
        ++asked;
        EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
        return false;
    });
    ReportModel model;
    model.setPrintSetup(&printing);
    model.print();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(statusLine(model).isEmpty());
}

// What the print window chose stays on the application's printer for its next
// print, and reaches no other set of application objects in the process.
TEST(ReportModelTest, APrinterKeepsTheChoicesOfItsOwnApplicationOnly)
{
    QTemporaryDir dir;
    // The output file each print window opened with; the first chooses one.
    QStringList openedWith;
    const PrintSetup::Chooser window = [&](QPrinter &printer) {
        openedWith.append(printer.outputFileName());
        if (printer.outputFileName().isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("first.pdf")));
        }
        return true;
    };
    PrintSetup first(window);
    PrintSetup second(window);
    ReportModel model;
    model.setPrintSetup(&first);
    model.print();
    model.print();
    ReportModel other;
    other.setPrintSetup(&second);
    other.print();
    EXPECT_EQ(openedWith, (QStringList{QString(), dir.filePath(QStringLiteral("first.pdf")), QString()}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("first.pdf"))));
}

// The made-up student is labelled as such wherever the report shows it: with no
// account, with an account whose first sync has not come in (as at an offline
// start, the sidebar reading "Not signed in") and in the demo; the portal's own
// grades never are.
class ReportLabelTest : public GradeStoreTest
{
};

TEST_F(ReportLabelTest, TheMadeUpStudentIsLabelledUntilThePortalsGradesAreIn)
{
    ReportModel model;
    model.setStore(store.get());
    const QString label = QStringLiteral("Sample data for a made-up student.");
    EXPECT_EQ(model.content().sampleNote, label) << "no account";

    Credentials::saveAccount(profile.profile().settings(), keyring, QStringLiteral("student@example.org"),
                             QStringLiteral("secret"));
    store->useGenesis();
    EXPECT_EQ(model.content().sampleNote, label) << "an account, its grades not in yet";

    sync(SampleData::make(now(), {}));
    EXPECT_TRUE(model.content().sampleNote.isEmpty()) << "the portal's grades";

    store->startDemo();
    EXPECT_EQ(model.content().sampleNote, label) << "the demo";
    store->exitDemo();
    EXPECT_TRUE(model.content().sampleNote.isEmpty()) << "back to the portal's grades";
}
