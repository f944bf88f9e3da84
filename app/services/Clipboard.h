#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The general clipboard as the views use it: "Copy" actions put plain text on
// it. The application hands in the desktop's clipboard; tests hand in one
// that records what was copied.
class Clipboard : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Clipboard.
    QML_ANONYMOUS

public:
    explicit Clipboard(QObject *parent = nullptr);

    // Clears the clipboard and puts `text` on it as plain text only, so a
    // pasted portal text can never arrive as markup.
    Q_INVOKABLE virtual void copy(const QString &text);
};
