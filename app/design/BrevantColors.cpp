/*
 * Keeps one set of derived colours and announces them all through a single changed signal. A
 * theme, page colour or desktop change goes through applyTheme(), which installs the palette and
 * stores m_dark before refresh(); an accent change needs refresh() alone. refresh() fills
 * m_derived from the settings, and the getters combine it with the system scheme for m_dark. A
 * palette installed by another object comes in through eventFilter().
 */
#include "design/BrevantColors.h"

#include "design/Appearance.h"
#include "design/Palette.h"
#include "design/SystemColors.h"
#include "views/AppSingletons.h"

#include <QCoreApplication>
#include <QEvent>

BrevantColors::Derived BrevantColors::derive(const QString &accent, const QString &accentHex,
                                             const QString &backgroundHex, bool dark)
{
    Derived result;
    result.tint = Palette::color(accentHex);
    // Only the named accent has light and dark shades; a valid custom accent colour is used as it
    // is in both appearances.
    if (!result.tint)
        result.tint = Appearance::accent(accent, dark);
    result.background = Palette::color(backgroundHex);
    // Without a valid page colour the card stays empty too, so card() falls back to the system's
    // control background.
    if (result.background) {
        const double t = Palette::isDark(backgroundHex) ? 0.06 : 0.7;
        result.card = Palette::mix(backgroundHex, QStringLiteral("#FFFFFF"), t);
    }
    return result;
}

BrevantColors::BrevantColors(Settings &settings, ColorSchemePreference &scheme, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_scheme(scheme)
{
    connect(&m_settings, &Settings::themeChanged, this, &BrevantColors::applyTheme);
    connect(&m_settings, &Settings::backgroundHexChanged, this, &BrevantColors::applyTheme);
    connect(&m_settings, &Settings::accentChanged, this, &BrevantColors::refresh);
    connect(&m_settings, &Settings::accentHexChanged, this, &BrevantColors::refresh);
    // The palette may be replaced by anyone applying the appearance (the settings
    // window after a reset, too); the colours follow whichever applied last.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    connect(&m_scheme, &ColorSchemePreference::changed, this, &BrevantColors::applyTheme);
    // Fills m_dark and m_derived before anyone can read a colour, as the getters never derive
    // anything themselves.
    applyTheme();
}

BrevantColors *BrevantColors::create(QQmlEngine *engine, QJSEngine *)
{
    const AppSingletons::Objects objects = AppSingletons::of(engine);
    return new BrevantColors(*objects.settings, *objects.colorScheme);
}

void BrevantColors::applyTheme()
{
    // m_dark must be stored before refresh(), which picks the named accent's shade by it.
    m_dark = Appearance::apply(m_settings.theme(), m_settings.backgroundHex(), m_scheme.prefersDark());
    refresh();
}

void BrevantColors::refresh()
{
    m_derived = derive(m_settings.accent(), m_settings.accentHex(), m_settings.backgroundHex(), m_dark);
    // Dropped before the signal, because bindings read tints() again in answer to it and would
    // otherwise get the old array.
    m_tints = QJSValue();
    Q_EMIT changed();
}

bool BrevantColors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        const bool dark = Appearance::paletteIsDark();
        // A palette change that keeps the same darkness needs no new colours, so bindings are not
        // run again for it.
        if (dark != m_dark) {
            m_dark = dark;
            refresh();
        }
    }
    // The event is only observed here; the base class returns false, so the application still
    // receives it.
    return QObject::eventFilter(watched, event);
}

QColor BrevantColors::tint() const
{
    return m_derived.tint.value_or(SystemColors::scheme(m_dark).accent);
}

QColor BrevantColors::pageBackground() const
{
    return m_derived.background.value_or(SystemColors::scheme(m_dark).underPageBackground);
}

QColor BrevantColors::card() const
{
    return m_derived.card.value_or(SystemColors::scheme(m_dark).controlBackground);
}

QColor BrevantColors::window() const
{
    return SystemColors::scheme(m_dark).window;
}

QColor BrevantColors::separator() const
{
    return SystemColors::scheme(m_dark).separator;
}

QColor BrevantColors::label() const
{
    return SystemColors::scheme(m_dark).label;
}

QColor BrevantColors::secondaryLabel() const
{
    return SystemColors::scheme(m_dark).secondaryLabel;
}

QColor BrevantColors::tertiaryLabel() const
{
    return SystemColors::scheme(m_dark).tertiaryLabel;
}

QColor BrevantColors::quaternaryLabel() const
{
    return SystemColors::scheme(m_dark).quaternaryLabel;
}

QColor BrevantColors::onTint() const
{
    return Palette::labelOn(tint());
}

QColor BrevantColors::controlBorder() const
{
    // Black in both appearances, only stronger on dark: alpha 115 of 255 is about 45 %, 40 about
    // 16 %.
    return m_dark ? QColor(0, 0, 0, 115) : QColor(0, 0, 0, 40);
}

QColor BrevantColors::labelOn(const QColor &fill) const
{
    return Palette::labelOn(fill);
}

QJSValue BrevantColors::tints() const
{
    if (!m_tints.isUndefined())
        return m_tints;
    QJSEngine *engine = qjsEngine(this);
    // Nothing is cached in this case, so a later read tries again once an engine is there.
    if (!engine)
        return {};
    // The tint's value is the array index, so None has to stay the highest value and the values
    // from Blue to None must have no gaps.
    m_tints = engine->newArray(ViewTint::None + 1);
    for (int value = ViewTint::Blue; value <= ViewTint::None; ++value)
        m_tints.setProperty(quint32(value), engine->toScriptValue(tintColor(ViewTint::Value(value))));
    return m_tints;
}

QColor BrevantColors::tintColor(ViewTint::Value tint) const
{
    // Course tints are settled first, so the switch handles only what is left; a value it does not
    // name becomes transparent.
    if (const auto course = ViewTint::courseTint(tint))
        return SystemColors::tint(*course, m_dark);
    switch (tint) {
    case ViewTint::Label: return label();
    case ViewTint::SecondaryLabel: return secondaryLabel();
    default: return QColor(Qt::transparent);
    }
}
