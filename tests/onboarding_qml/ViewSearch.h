#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QString>

// What the onboarding view tests share: finding items a StackView or a Loader
// made (they are not QObject children of the window) and where pictures go.
namespace ViewSearch {

// The visible item of that name under `item`; null when none shows.
inline QQuickItem *shown(QQuickItem *item, const QString &name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = shown(child, name))
            return found;
    }
    return nullptr;
}

// The screenshots folder beside the test program, in the build folder.
inline QString shotFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}

} // namespace ViewSearch
