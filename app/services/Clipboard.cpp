/*
 * Puts plain text on the application's clipboard, and does nothing when there is none.
 */
#include "services/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

Clipboard::Clipboard(QObject *parent)
    : QObject(parent)
{
}

void Clipboard::copy(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    auto *data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of the data, so it isn't deleted here.
    clipboard->setMimeData(data);
}
