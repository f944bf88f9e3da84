#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The two in-process notices the settings window posts for an open Ask Brevant
// page: the Chats pane after each action on the chat store, the AI pane after
// it saves or removes the key or changes the model. QML posts one by calling
// the signal (AssistantNotices.chatsChanged()); the page's model listens.
class AssistantNotices : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton AssistantNotices.
    QML_ANONYMOUS

public:
    using QObject::QObject;

Q_SIGNALS:
    // Saved or deleted chats changed outside the page: reload both lists.
    void chatsChanged();
    // The key or the model setting changed outside the page: read them again.
    void keyChanged();
};
