#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The corner radii every view uses, in pixels.
class Radius : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int control MEMBER control CONSTANT)
    Q_PROPERTY(int small MEMBER small CONSTANT)
    Q_PROPERTY(int row MEMBER row CONSTANT)
    Q_PROPERTY(int medium MEMBER medium CONSTANT)
    Q_PROPERTY(int card MEMBER card CONSTANT)
    Q_PROPERTY(int sheet MEMBER sheet CONSTANT)

public:
    explicit Radius(QObject *parent = nullptr) : QObject(parent) {}

    // Buttons, fields, pickers.
    const int control = 6;
    // Small tiles (a course symbol in a row).
    const int small = 8;
    // A hovered list row.
    const int row = 9;
    // Icon plates, inline messages, menus.
    const int medium = 10;
    // Cards.
    const int card = 12;
    // Alerts, sheets and popovers.
    const int sheet = 14;
};
