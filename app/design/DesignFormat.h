#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The texts and tones the shared building blocks compute, so QML only binds.
class DesignFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Tone { Neutral, Positive, Negative };
    Q_ENUM(Tone)

    // "%+.1f" then the suffix ("+2.3%", "+0.0"); "—" when no change is known.
    static QString deltaText(std::optional<double> value, const QString &suffix);
    // Positive above 0.05, negative below -0.05 (both strict), else neutral.
    static Tone deltaTone(std::optional<double> value);

    explicit DesignFormat(QObject *parent = nullptr) : QObject(parent) {}

    // QML side: `value` is a number, or null/undefined for "no change known".
    Q_INVOKABLE QString delta(const QVariant &value, const QString &suffix) const;
    // How the change reads: up, down or no change worth a colour.
    Q_INVOKABLE DesignFormat::Tone tone(const QVariant &value) const;

    // A menu item's shortcut as the desktop writes it ("Ctrl+K"); empty for none.
    Q_INVOKABLE QString shortcutText(const QVariant &shortcut) const;

    // The advance of the font's widest digit: the cell every digit of a number
    // with tabular digits takes. Measured once per font and kept, since a page
    // draws many figures in the same few fonts.
    Q_INVOKABLE qreal digitWidth(const QFont &font);
    // How wide `text` draws with tabular digits in `font`: every digit in a cell of
    // digitWidth(), every other character at its own advance; rounded up to a whole pixel.
    Q_INVOKABLE qreal tabularWidth(const QString &text, const QFont &font);
    // `text` as tabular digits show it in `width`: whole when it fits, else cut at
    // its end to the characters that fit beside a closing "…". A width that takes
    // not even the "…" leaves just the "…".
    Q_INVOKABLE QString tabularElided(const QString &text, const QFont &font, qreal width);

    static std::optional<double> number(const QVariant &value);

private:
    QHash<QString, qreal> m_digitWidths;
};
