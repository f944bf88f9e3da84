/*
 * Lists the input files of a fixture folder, holds a test's JSON against the expected file beside
 * its input, and turns an input path into a test name. The paths that the listing returns are what
 * the other two functions take: "a.html" leads to "a.html.json" for the expected text and
 * "a.html.json.fail" for a differing result. Nothing is kept between calls but these files on
 * disk.
 */
#include "FixtureSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace FixtureSnapshot {

std::vector<std::string> inputs(const QString &folder, const QString &suffix)
{
    const QDir dir(QStringLiteral(BREVANT_FIXTURES_DIR "/") + folder);
    std::vector<std::string> result;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        // The suffix must end the name, so with ".html" both "a.html.json" and "a.html.json.fail"
        // are passed over.
        if (info.fileName().endsWith(suffix))
            result.push_back(info.absoluteFilePath().toStdString());
    }
    return result;
}

::testing::AssertionResult matchesExpected(const QString &inputPath, const QJsonValue &actual)
{
    QJsonDocument document;
    // A value that is neither array nor object ends up as an empty object here, since toObject()
    // returns one for other types.
    if (actual.isArray())
        document = QJsonDocument(actual.toArray());
    else
        document = QJsonDocument(actual.toObject());
    const QByteArray actualText = document.toJson(QJsonDocument::Indented);

    const QString expectedPath = inputPath + QStringLiteral(".json");
    const QString failPath = expectedPath + QStringLiteral(".fail");
    QFile expectedFile(expectedPath);
    const bool haveExpected = expectedFile.open(QIODevice::ReadOnly);
    const QByteArray expectedText = haveExpected ? expectedFile.readAll() : QByteArray();
    if (haveExpected && expectedText == actualText) {
        // A match also clears away the result of an earlier mismatch.
        QFile::remove(failPath);
        return ::testing::AssertionSuccess();
    }

    QFile fail(failPath);
    if (fail.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail.write(actualText);
    // Closed before diff starts, so that the whole text is on disk for it to read.
    fail.close();
    if (!haveExpected)
        return ::testing::AssertionFailure()
            << "no expected output " << expectedPath.toStdString() << "; the actual output is in "
            << failPath.toStdString();

    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), expectedPath, failPath});
    diff.waitForFinished(10000);
    return ::testing::AssertionFailure() << "output differs from " << expectedPath.toStdString() << ":\n"
                                         << diff.readAllStandardOutput().toStdString();
}

std::string caseName(const std::string &inputPath)
{
    // Drops the folder and the last extension only: "a.b.html" becomes "a.b" and then "a_b".
    QString name = QFileInfo(QString::fromStdString(inputPath)).completeBaseName();
    for (QChar &c : name) {
        if (!c.isLetterOrNumber())
            c = u'_';
    }
    return name.toStdString();
}

} // namespace FixtureSnapshot
