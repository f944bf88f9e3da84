/*
 * Turns the theme, the custom page colour and the desktop's preference into one light or dark
 * decision, and looks accent colours up by identifier. apply() takes a Mode from resolve(),
 * settles Mode::system with the caller's flag and installs the palette. paletteIsDark() reads the
 * answer back from that palette, since no decision is stored here.
 */
#include "design/Appearance.h"

#include "design/Palette.h"
#include "design/SystemColors.h"

#include <QGuiApplication>

namespace Appearance {

const QList<Accent> &accents()
{
    static const QList<Accent> list{
        {QStringLiteral("default"), QStringLiteral("Default"), QString()},
        {QStringLiteral("blue"), QStringLiteral("Blue"), QStringLiteral("blue")},
        {QStringLiteral("purple"), QStringLiteral("Purple"), QStringLiteral("purple")},
        {QStringLiteral("pink"), QStringLiteral("Pink"), QStringLiteral("pink")},
        {QStringLiteral("red"), QStringLiteral("Red"), QStringLiteral("red")},
        {QStringLiteral("orange"), QStringLiteral("Orange"), QStringLiteral("orange")},
        {QStringLiteral("green"), QStringLiteral("Green"), QStringLiteral("green")},
        {QStringLiteral("teal"), QStringLiteral("Teal"), QStringLiteral("teal")},
        {QStringLiteral("indigo"), QStringLiteral("Indigo"), QStringLiteral("indigo")},
    };
    return list;
}

std::optional<QColor> accent(const QString &id, bool dark)
{
    for (const Accent &entry : accents()) {
        // "default" is found but has an empty colour name, so it ends in nullopt just as an
        // unknown identifier does.
        if (entry.id == id)
            return entry.colorName.isEmpty() ? std::nullopt : SystemColors::named(entry.colorName, dark);
    }
    return std::nullopt;
}

Mode resolve(Settings::Theme theme, const QString &backgroundHex)
{
    // The custom page colour is not trimmed here: any text at all means the
    // student chose a background, and its darkness picks the appearance.
    if (!backgroundHex.isEmpty())
        return Palette::isDark(backgroundHex) ? Mode::dark : Mode::light;
    switch (theme) {
    case Settings::Theme::Light:
        return Mode::light;
    case Settings::Theme::Dark:
        return Mode::dark;
    case Settings::Theme::System:
        break;
    }
    return Mode::system;
}

bool apply(Settings::Theme theme, const QString &backgroundHex, bool systemPrefersDark)
{
    const Mode mode = resolve(theme, backgroundHex);
    // The desktop's flag counts only for Mode::system: a dark page colour gives true even with the
    // Light theme and a false flag.
    const bool dark = mode == Mode::dark || (mode == Mode::system && systemPrefersDark);
    // The cast fails without a GUI application; the palette is then left alone but the answer is
    // still returned.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setPalette(SystemColors::palette(SystemColors::scheme(dark)));
    return dark;
}

bool paletteIsDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255, so a window grey of 127 counts as dark and 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace Appearance
