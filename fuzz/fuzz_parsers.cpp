// libFuzzer entry for the portal page parsers: every page reader gets the same
// bytes. A parser may refuse a page with its typed error; anything else that
// escapes, and any crash or memory error, is a finding.

#include "data/BellScheduleParser.h"
#include "data/GenesisError.h"
#include "data/GenesisParser.h"
#include "html/HtmlDocument.h"
#include "html/HtmlError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString page = QString::fromUtf8(bytes);

    try {
        (void)GenesisParser::parseCourses(page);
    } catch (const GenesisError &) {
    } catch (const HtmlError &) {
    }
    try {
        (void)GenesisParser::parseAssignments(page);
    } catch (const GenesisError &) {
    } catch (const HtmlError &) {
    }
    try {
        const HtmlDocument document = HtmlDocument::parse(bytes);
        for (HtmlElement element : document.select(QStringLiteral("table.list td, div[style*=italic], #x > b")))
            element.setAttribute(QStringLiteral("data-x"), element.text());
        HtmlDocument::remove(document.select(QStringLiteral("tr")));
        (void)document.text();
    } catch (const HtmlError &) {
    }

    const auto links = GenesisParser::courseSummaryLinks(page);
    QStringList names;
    for (const auto &link : links)
        names.append(link.name);
    names.append(QStringLiteral("Biology"));
    (void)GenesisParser::currentGrades(page, names);
    (void)GenesisParser::markingPeriodRange(page);
    (void)GenesisParser::categoryWeights(page);
    (void)GenesisParser::studentName(page, QStringLiteral("kid@example.org"));
    (void)GenesisParser::schoolYear(page);
    (void)GenesisParser::parseBellSchedule(page, QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    return 0;
}
