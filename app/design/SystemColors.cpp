/*
 * Builds the light and dark colour sets and turns either one into a palette for controls. Both
 * sets and the table of named colours are created on first use and then handed out by const
 * reference, so callers share one copy. A course tint is turned into its name and looked up in the
 * same table as an accent name. palette() works from whatever scheme it is given and blends the
 * translucent text colours over that scheme's window colour.
 */
#include "design/SystemColors.h"

#include <QHash>

namespace SystemColors {

namespace {

// Takes the colour by value, so the caller's own stays unchanged.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

struct NamedPair {
    QColor light;
    QColor dark;
};

const QHash<QString, NamedPair> &namedColors()
{
    // The desktop system colours, with the brighter variants dark mode uses.
    static const QHash<QString, NamedPair> colors{
        {QStringLiteral("blue"), {QColor(0x00, 0x7A, 0xFF), QColor(0x0A, 0x84, 0xFF)}},
        {QStringLiteral("purple"), {QColor(0xAF, 0x52, 0xDE), QColor(0xBF, 0x5A, 0xF2)}},
        {QStringLiteral("green"), {QColor(0x28, 0xCD, 0x41), QColor(0x32, 0xD7, 0x4B)}},
        {QStringLiteral("orange"), {QColor(0xFF, 0x95, 0x00), QColor(0xFF, 0x9F, 0x0A)}},
        {QStringLiteral("teal"), {QColor(0x30, 0xB0, 0xC7), QColor(0x40, 0xC8, 0xE0)}},
        {QStringLiteral("pink"), {QColor(0xFF, 0x2D, 0x55), QColor(0xFF, 0x37, 0x5F)}},
        {QStringLiteral("indigo"), {QColor(0x58, 0x56, 0xD6), QColor(0x5E, 0x5C, 0xE6)}},
        {QStringLiteral("brown"), {QColor(0xA2, 0x84, 0x5E), QColor(0xAC, 0x8E, 0x68)}},
        {QStringLiteral("red"), {QColor(0xFF, 0x3B, 0x30), QColor(0xFF, 0x45, 0x3A)}},
        {QStringLiteral("yellow"), {QColor(0xFF, 0xCC, 0x00), QColor(0xFF, 0xD6, 0x0A)}},
        {QStringLiteral("mint"), {QColor(0x00, 0xC7, 0xBE), QColor(0x63, 0xE6, 0xE2)}},
        {QStringLiteral("cyan"), {QColor(0x32, 0xAD, 0xE6), QColor(0x64, 0xD2, 0xFF)}},
        {QStringLiteral("gray"), {QColor(0x8E, 0x8E, 0x93), QColor(0x8E, 0x8E, 0x93)}},
    };
    return colors;
}

} // namespace

const Scheme &light()
{
    // The values are positional: they fill Scheme's fields in declaration order, so a field added
    // or moved there must be added or moved here and in dark(), or colours land in the wrong
    // roles.
    static const Scheme scheme{
        false,
        QColor(0xEC, 0xEC, 0xEC),
        QColor(0xF2, 0xF2, 0xF4),
        QColor(0xFF, 0xFF, 0xFF),
        withAlpha(Qt::black, 0.10),
        withAlpha(Qt::black, 0.85),
        withAlpha(Qt::black, 0.50),
        withAlpha(Qt::black, 0.26),
        withAlpha(Qt::black, 0.10),
        QColor(0x00, 0x7A, 0xFF),
    };
    return scheme;
}

const Scheme &dark()
{
    static const Scheme scheme{
        true,
        QColor(0x32, 0x32, 0x32),
        QColor(0x1C, 0x1C, 0x1E),
        QColor(0x2A, 0x2A, 0x2C),
        withAlpha(Qt::white, 0.10),
        withAlpha(Qt::white, 0.85),
        withAlpha(Qt::white, 0.55),
        withAlpha(Qt::white, 0.25),
        withAlpha(Qt::white, 0.10),
        QColor(0x0A, 0x84, 0xFF),
    };
    return scheme;
}

const Scheme &scheme(bool isDark)
{
    return isDark ? dark() : light();
}

QColor tint(::Tint tint, bool isDark)
{
    // The optional is dereferenced unchecked, so each name TintInfo::toString() gives must be a
    // key of namedColors(); a new tint needs its entry there first.
    return *named(TintInfo::toString(tint), isDark);
}

std::optional<QColor> named(const QString &name, bool isDark)
{
    // Keys match exactly, case included: "blue" is found, "Blue" gives nullopt.
    const auto it = namedColors().constFind(name);
    if (it == namedColors().cend())
        return std::nullopt;
    return isDark ? it->dark : it->light;
}

QPalette palette(const Scheme &s)
{
    // Controls draw on opaque colours, so the translucent label colours are
    // flattened onto the window colour here.
    const auto solid = [&s](const QColor &c) {
        // Each channel is c * a + window * (1 - a), and the result has full alpha. In the light
        // scheme the label is black at 0.85 over 236 (0xEC), so a channel becomes 0 * 0.85 + 236 *
        // 0.15, about 35.
        const double a = c.alphaF();
        return QColor::fromRgbF(float(c.redF() * a + s.window.redF() * (1 - a)),
                                float(c.greenF() * a + s.window.greenF() * (1 - a)),
                                float(c.blueF() * a + s.window.blueF() * (1 - a)));
    };
    QPalette p;
    p.setColor(QPalette::Window, s.window);
    p.setColor(QPalette::WindowText, solid(s.label));
    p.setColor(QPalette::Base, s.controlBackground);
    p.setColor(QPalette::AlternateBase, s.underPageBackground);
    p.setColor(QPalette::Text, solid(s.label));
    p.setColor(QPalette::PlaceholderText, solid(s.tertiaryLabel));
    p.setColor(QPalette::Button, s.dark ? QColor(0x48, 0x48, 0x4A) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::ButtonText, solid(s.label));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, s.accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, s.controlBackground);
    p.setColor(QPalette::ToolTipText, solid(s.label));
    p.setColor(QPalette::Link, s.accent);
    p.setColor(QPalette::Light, s.dark ? QColor(0x5A, 0x5A, 0x5C) : Qt::white);
    p.setColor(QPalette::Midlight, s.dark ? QColor(0x48, 0x48, 0x4A) : QColor(0xE3, 0xE3, 0xE3));
    p.setColor(QPalette::Mid, s.dark ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xB8, 0xB8, 0xB8));
    p.setColor(QPalette::Dark, s.dark ? QColor(0x20, 0x20, 0x22) : QColor(0x9F, 0x9F, 0x9F));
    p.setColor(QPalette::Shadow, Qt::black);
    // setColor() without a group sets the role in every group, so this has to come after the calls
    // above; run earlier, the disabled text would be overwritten with the normal label colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, solid(s.tertiaryLabel));
    return p;
}

} // namespace SystemColors
