#include "views/AppSingletons.h"

namespace {
AppSingletons::Objects g_objects;
} // namespace

namespace AppSingletons {

void install(const Objects &objects)
{
    g_objects = objects;
}

BrevantStore *store()
{
    return g_objects.store;
}

Navigator *navigator()
{
    return g_objects.navigator;
}

AppLock *lock()
{
    return g_objects.lock;
}

NotificationManager *notifications()
{
    return g_objects.notifications;
}

MenuCommands *commands()
{
    return g_objects.commands;
}

UpdateChecker *updateChecker()
{
    return g_objects.updates;
}

Settings *settings()
{
    return g_objects.settings;
}

Clipboard *clipboard()
{
    return g_objects.clipboard;
}

ScheduleBrowser *scheduleBrowser()
{
    return g_objects.schedule;
}

HomeworkStore *homeworkStore()
{
    return g_objects.homework;
}

HomeworkSaver *homeworkSaver()
{
    return g_objects.homeworkSaver;
}

AskSession *askSession()
{
    return g_objects.askSession;
}

AssistantNotices *assistantNotices()
{
    return g_objects.assistantNotices;
}

GeminiAccess *gemini()
{
    return g_objects.gemini;
}

DesktopServices *desktop()
{
    return g_objects.desktop;
}

} // namespace AppSingletons
