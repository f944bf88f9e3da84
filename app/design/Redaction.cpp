/*
 * Climbs from an item through its visual parents to the nearest one declaring a marker property.
 */
#include "design/Redaction.h"

#include <QQuickItem>

QQuickItem *Redaction::pageAround(QQuickItem *item) const
{
    for (; item; item = item->parentItem()) {
        // Only the property's presence counts; its value is not read.
        if (item->metaObject()->indexOfProperty("redactsDataTexts") >= 0)
            return item;
    }
    return nullptr;
}
