/*
 * Gives QML a fixed scale of text sizes and the font family to use with them, as constant
 * properties of a singleton.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text styles every view uses, in pixels of the interface font (Inter).
// One table, so pages keep the same hierarchy of sizes.
class TextStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(int largeTitle MEMBER largeTitle CONSTANT)
    Q_PROPERTY(int title MEMBER title CONSTANT)
    Q_PROPERTY(int title2 MEMBER title2 CONSTANT)
    Q_PROPERTY(int title3 MEMBER title3 CONSTANT)
    Q_PROPERTY(int headline MEMBER headline CONSTANT)
    Q_PROPERTY(int body MEMBER body CONSTANT)
    Q_PROPERTY(int callout MEMBER callout CONSTANT)
    Q_PROPERTY(int subheadline MEMBER subheadline CONSTANT)
    Q_PROPERTY(int footnote MEMBER footnote CONSTANT)
    Q_PROPERTY(int caption MEMBER caption CONSTANT)
    Q_PROPERTY(int caption2 MEMBER caption2 CONSTANT)
public:
    explicit TextStyle(QObject *parent = nullptr) : QObject(parent) {}

    static QString family() { return QStringLiteral("Inter"); }

    // The properties are declared CONSTANT and have no change signal, so these stay const: a
    // binding would not notice a later change. Sizes never grow from here down; headline and body
    // share 14 and footnote and caption share 11, so size alone does not tell those pairs apart.
    const int largeTitle = 28;
    const int title = 24;
    const int title2 = 19;
    const int title3 = 17;
    const int headline = 14;
    const int body = 14;
    const int callout = 13;
    const int subheadline = 12;
    const int footnote = 11;
    const int caption = 11;
    const int caption2 = 10;
};
