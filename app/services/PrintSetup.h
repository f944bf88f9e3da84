#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QPrinter;

// The program's print setup: one printer that keeps what the student chose in
// the print window (the printer, copies, zero margins) from one print to the
// next, and the print window that chooses it. Each set of application objects
// owns its own, so nothing chosen in one reaches another.
class PrintSetup : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton PrintSetup.
    QML_ANONYMOUS

public:
    // Shows the print window for `printer`; false when the student cancelled.
    using Chooser = std::function<bool(QPrinter &printer)>;

    // Without `choose`, Qt's print window.
    explicit PrintSetup(Chooser choose = {}, QObject *parent = nullptr);
    ~PrintSetup() override;

    // A US letter printer at high resolution, made at the first print: making
    // one reaches the system's print service, which a start need not wait for.
    QPrinter &printer();
    // The print window on the printer; false when cancelled.
    bool choose();

private:
    std::unique_ptr<QPrinter> m_printer;
    Chooser m_choose;
};
