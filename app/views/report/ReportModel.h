#pragma once

#include "ReportContent.h"
#include "services/DesktopServices.h"
#include "views/ViewModel.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>

#include <functional>

class QPrinter;

// The Report for Parents sheet: the report as a one-page PDF, printing it,
// saving it where the student chooses and showing the saved file, and the
// status line. The page is built afresh from the store for every use.
class ReportModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The save window and the file manager.
    Q_PROPERTY(DesktopServices *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)

public:
    // Shows the print dialog for `printer`; false when cancelled. Replaceable
    // so tests open none.
    using PrinterChooser = std::function<bool(QPrinter &printer)>;

    explicit ReportModel(QObject *parent = nullptr);

    void setPrinterChooser(PrinterChooser choose) { m_choosePrinter = std::move(choose); }
    DesktopServices *desktop() const { return m_desktop; }
    void setDesktop(DesktopServices *desktop);

    // The page's texts now.
    ReportContent content() const;
    // The page as a one-page 612 × 792 point PDF; empty when drawing failed.
    QByteArray pdfData() const;
    static QByteArray pdfData(const ReportContent &content);
    // "Brevant report <date>.pdf": the locale's short date with four-digit
    // year and two-digit month and day, every "/" made "-".
    QString fileName() const;
    static QString fileName(const QDate &date, const QLocale &locale);

    // "Save as PDF…": chooses a file in the documents folder, writes the PDF
    // plainly, shows it. Without the desktop's services nothing is chosen.
    Q_INVOKABLE void savePdf();
    // "Print…": the print dialog on the app's one printer, the page scaled to fit.
    Q_INVOKABLE void print();

    // The app's one printer; it keeps zero margins from print to print.
    static QPrinter &sharedPrinter();

Q_SIGNALS:
    void desktopChanged();

private:
    PrinterChooser m_choosePrinter;
    QPointer<DesktopServices> m_desktop;
};
