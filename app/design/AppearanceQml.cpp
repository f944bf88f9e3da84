#include "design/AppearanceQml.h"

#include "design/Appearance.h"

QVariantList AppearanceQml::accents() const
{
    QVariantList list;
    for (const Appearance::Accent &entry : Appearance::accents()) {
        const std::optional<QColor> color = Appearance::accent(entry.id);
        list.append(QVariantMap{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("color"), color ? QVariant(*color) : QVariant::fromValue(nullptr)},
        });
    }
    return list;
}

QVariant AppearanceQml::accent(const QString &id) const
{
    const std::optional<QColor> color = Appearance::accent(id, Appearance::isDark());
    return color ? QVariant(*color) : QVariant::fromValue(nullptr);
}

void AppearanceQml::apply(const QString &theme) const
{
    Appearance::apply(theme);
}
