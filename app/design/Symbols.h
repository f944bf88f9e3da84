#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The one table from the system-symbol names the screens ask for ("sparkles",
// "clock.fill", ...) to ligature names of the Material Icons font, which draws
// a glyph for a ligature name. Views ask the table, never hard-code a glyph.
// Course symbols come from synced data, so any name may arrive: unknown names
// draw the fallback glyph instead of spelling out their letters.
class Symbols : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    explicit Symbols(QObject *parent = nullptr) : QObject(parent) {}

    // The font family the ligatures belong to.
    static QString fontFamily();
    // The ligature for `name`; the fallback ligature for a name not in the table.
    static QString ligatureFor(const QString &name);
    static bool isKnown(const QString &name);
    // The glyph drawn for names the table does not know.
    static QString fallback();
    // Every symbol name of the table, sorted.
    static QStringList names();

    Q_INVOKABLE QString ligature(const QString &name) const { return ligatureFor(name); }
};
