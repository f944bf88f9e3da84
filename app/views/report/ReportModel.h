#pragma once

#include "ReportContent.h"
#include "services/DesktopServices.h"
#include "services/PrintSetup.h"
#include "views/ViewModel.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>

// The Report for Parents sheet: the report as a one-page PDF, printing it,
// saving it where the student chooses and showing the saved file, and the
// status line. The page is built afresh from the store for every use.
class ReportModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The save window and the file manager.
    Q_PROPERTY(DesktopServices *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)
    // The application's printer and print window.
    Q_PROPERTY(PrintSetup *printSetup READ printSetup WRITE setPrintSetup NOTIFY printSetupChanged)

public:
    explicit ReportModel(QObject *parent = nullptr);

    DesktopServices *desktop() const { return m_desktop; }
    void setDesktop(DesktopServices *desktop);
    PrintSetup *printSetup() const { return m_printSetup; }
    void setPrintSetup(PrintSetup *printSetup);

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
    // "Print…": the print window on the print setup's printer, which keeps zero
    // margins afterwards, the page scaled to fit. Without a print setup nothing
    // is printed.
    Q_INVOKABLE void print();

Q_SIGNALS:
    void desktopChanged();
    void printSetupChanged();

private:
    QPointer<DesktopServices> m_desktop;
    QPointer<PrintSetup> m_printSetup;
};
