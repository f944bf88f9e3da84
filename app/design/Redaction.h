#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Finds the page whose `redacted` a data text follows. A page that draws its data
// texts as placeholder bars while a sync runs (GradePage, ListPage) says so with a
// `redactsDataTexts` property. Looked up from C++ since a page builds hundreds of
// data texts and each asks once.
class Redaction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Redaction(QObject *parent = nullptr) : QObject(parent) {}

    // The nearest such page at or above `item`; null when there is none.
    Q_INVOKABLE QQuickItem *pageAround(QQuickItem *item) const;
};
