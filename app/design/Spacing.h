#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The gaps and paddings every view uses, in pixels, so pages keep one rhythm
// instead of repeating literals.
class Spacing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tiny MEMBER tiny CONSTANT)
    Q_PROPERTY(int small MEMBER small CONSTANT)
    Q_PROPERTY(int medium MEMBER medium CONSTANT)
    Q_PROPERTY(int card MEMBER card CONSTANT)
    Q_PROPERTY(int section MEMBER section CONSTANT)
    Q_PROPERTY(int page MEMBER page CONSTANT)
    Q_PROPERTY(int wide MEMBER wide CONSTANT)
    Q_PROPERTY(int sheet MEMBER sheet CONSTANT)

public:
    explicit Spacing(QObject *parent = nullptr) : QObject(parent) {}

    const int tiny = 4;
    const int small = 8;
    // Between the rows of a card's content and the header and its content.
    const int medium = 12;
    // Inside a card, on every edge.
    const int card = 18;
    // Between the sections of a page.
    const int section = 18;
    // Around a page's column.
    const int page = 24;
    // Around a welcome step or an empty page.
    const int wide = 36;
    // Inside an alert or a sheet, on every edge.
    const int sheet = 20;
};
