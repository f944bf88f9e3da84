#include "ReportModel.h"

#include "ReportPainter.h"
#include "data/Goals.h"
#include "settings/Profile.h"
#include "store/BrevantStore.h"
#include "util/FileIO.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

void zeroMargins(QPrinter &printer)
{
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

ReportModel::ReportModel(QObject *parent)
    : ViewModel(parent)
{
}

void ReportModel::setDesktop(DesktopServices *desktop)
{
    if (m_desktop == desktop)
        return;
    m_desktop = desktop;
    Q_EMIT desktopChanged();
}

void ReportModel::setPrintSetup(PrintSetup *printSetup)
{
    if (m_printSetup == printSetup)
        return;
    m_printSetup = printSetup;
    Q_EMIT printSetupChanged();
}

ReportContent ReportModel::content() const
{
    static const AppData none;
    static const QList<HomeworkEntry> noHomework;
    BrevantStore *s = store();
    // The made-up student is labelled whenever it is what the report shows: in the
    // demo, and also before an account's first sync has come in (an offline start),
    // when a parent would otherwise read its grades as the student's own.
    const bool madeUp = !s || !s->isLive();
    return ReportContent::build(s ? s->data() : none, s ? s->homeworkStore().entries() : noHomework, madeUp, now(),
                                s ? Goals::all(s->profile().settings()) : QMap<QString, QString>());
}

QByteArray ReportModel::pdfData() const
{
    return pdfData(content());
}

QByteArray ReportModel::pdfData(const ReportContent &content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setCreator(QStringLiteral("Brevant"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        ReportPainter::paint(painter, content);
        painter.end();
    }
    return bytes;
}

QString ReportModel::fileName(const QDate &date, const QLocale &locale)
{
    // The locale's own order and separators, with every field at full width. The
    // C locale's short date names its month ("17 Dec 2026" would give "17 12 2026"):
    // it reads as the United States do, as the app's other dates do there.
    const QLocale arranged =
        locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    QString pattern = arranged.dateFormat(QLocale::ShortFormat);
    pattern.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    pattern.replace(QRegularExpression(QStringLiteral("M+")), QStringLiteral("MM"));
    pattern.replace(QRegularExpression(QStringLiteral("d+")), QStringLiteral("dd"));
    const QString name = QStringLiteral("Brevant report ") + locale.toString(date, pattern) + QStringLiteral(".pdf");
    return QString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString ReportModel::fileName() const
{
    return fileName(now().date(), QLocale());
}

void ReportModel::savePdf()
{
    const QByteArray bytes = pdfData();
    if (bytes.isEmpty()) {
        setOutcome(QStringLiteral("Couldn't make the PDF."), true);
        return;
    }
    if (!m_desktop)
        return;
    const QString path =
        m_desktop->saveInDocuments(QStringLiteral("Save as PDF"), fileName(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The report lists every grade: a new file is created the student's alone
    // before any byte is in it, as every file the program writes is. A file
    // that is already there keeps the permissions its owner gave it, and stays
    // whole until the new report is complete beside it.
    if (const std::optional<QString> failure = FileIO::replaceChosenFile(path, bytes)) {
        setOutcome(QStringLiteral("Couldn't save: ") + *failure, true);
        return;
    }
    setOutcome(QStringLiteral("Saved."), false);
    m_desktop->revealer().reveal(path);
}

void ReportModel::print()
{
    if (pdfData().isEmpty()) {
        setOutcome(QStringLiteral("Couldn't make the report."), true);
        return;
    }
    if (!m_printSetup)
        return;
    QPrinter &printer = m_printSetup->printer();
    zeroMargins(printer);
    if (!m_printSetup->choose())
        return;
    // The dialog may bring the printer's own margins back.
    zeroMargins(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double scale = std::min(page.width() / ReportPainter::pageWidth, page.height() / ReportPainter::pageHeight);
    painter.translate(page.x() + (page.width() - ReportPainter::pageWidth * scale) / 2, page.y());
    painter.scale(scale, scale);
    ReportPainter::paint(painter, content());
    painter.end();
}
