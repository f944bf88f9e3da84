#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The named accents and the appearance switch for QML, under the name Appearance.
class AppearanceQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON
    // Maps with id, name and color (null for the default accent), in order.
    Q_PROPERTY(QVariantList accents READ accents CONSTANT)
public:
    explicit AppearanceQml(QObject *parent = nullptr) : QObject(parent) {}

    QVariantList accents() const;
    // The accent's colour for the current appearance, or null.
    Q_INVOKABLE QVariant accent(const QString &id) const;
    // Applies the theme ("light", "dark", anything else follows the system).
    Q_INVOKABLE void apply(const QString &theme) const;
};
