#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "support/TestProfile.h"
#include "views/report/ReportModel.h"
#include "support/StatusLine.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ReportModelTest, SavingReportsEveryOutcome)
{
    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile;
    BrevantStore store(profile.profile(), keyring, clock);
    store.startDemo();
    ReportModel model;
    model.setStore(&store);
    QTemporaryDir dir;
    FakeDesktop desktop;
    model.setDesktop(&desktop.services);
    const QStringList &revealed = desktop.revealer.revealed;
    QString choice;
    desktop.dialogs.saveAnswer = [&](const QString &) { return choice; };

    choice = dir.filePath(QStringLiteral("report.pdf"));
    model.savePdf();
    EXPECT_EQ(statusLine(model), QStringLiteral("Saved."));
    EXPECT_EQ(revealed, QStringList{choice});
    EXPECT_TRUE(QFile(choice).size() > 0);
    // The report lists every grade: a new file is the student's alone, like
    // everything else the program writes.
    EXPECT_EQ(QFile(choice).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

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
    EXPECT_EQ(revealed.size(), 1) << "nothing revealed after a failure";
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
