#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The hexadecimal colour functions for QML (the appearance settings' swatches
// and entry fields). QtQuick already has a type called Palette, hence the name.
// Answers that may be missing come back as null.
class ColorPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ColorPalette(QObject *parent = nullptr) : QObject(parent) {}

    // "#RRGGBB" or null.
    Q_INVOKABLE QVariant normalize(const QString &text) const;
    // [red, green, blue] from 0 to 1, or null.
    Q_INVOKABLE QVariant rgb(const QString &text) const;
    Q_INVOKABLE double luminance(const QString &text) const;
    Q_INVOKABLE bool isDark(const QString &text) const;
    // A colour or null.
    Q_INVOKABLE QVariant mix(const QString &a, const QString &b, double t) const;
    // The opaque colour of the text, or null.
    Q_INVOKABLE QVariant color(const QString &text) const;
};
