#include "services/PrintSetup.h"

#include "services/KeyboardReturn.h"

#include <QPrintDialog>
#include <QPrinter>

PrintSetup::PrintSetup(Chooser choose, QObject *parent)
    : QObject(parent)
    , m_choose(std::move(choose))
{
    if (!m_choose) {
        m_choose = [](QPrinter &printer) {
            const KeyboardReturn keyboard;
            QPrintDialog dialog(&printer);
            return dialog.exec() == QDialog::Accepted;
        };
    }
}

PrintSetup::~PrintSetup() = default;

QPrinter &PrintSetup::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
    }
    return *m_printer;
}

bool PrintSetup::choose()
{
    return m_choose(printer());
}
