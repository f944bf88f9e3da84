#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QThread>

#include <map>
#include <mutex>
#include <unordered_set>

// Qt's hook table, where a debugging tool is told of each object made and destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

// Every QObject made since start() and still alive, counted through Qt's object
// hooks (what a debugging tool uses to follow objects): they see objects that
// have no parent, so a long session's rounds show whether objects pile up.
// Classes are read when asked for, not as an object is made: its constructor is
// still QObject's then.
class LiveObjects
{
public:
    static void start()
    {
        s_previousAdd = reinterpret_cast<Hook>(qtHookData[kAddHook]);
        s_previousRemove = reinterpret_cast<Hook>(qtHookData[kRemoveHook]);
        qtHookData[kAddHook] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveHook] = reinterpret_cast<quintptr>(&removed);
    }
    // Hands the hooks back and forgets what it counted.
    static void stop()
    {
        qtHookData[kAddHook] = reinterpret_cast<quintptr>(s_previousAdd);
        qtHookData[kRemoveHook] = reinterpret_cast<quintptr>(s_previousRemove);
        std::lock_guard lock(s_mutex);
        live().clear();
    }
    static qsizetype count()
    {
        std::lock_guard lock(s_mutex);
        return qsizetype(live().size());
    }
    // The live objects of this thread by class; a QML type's class goes by its name
    // without the number the engine gives each compilation of it.
    static std::map<QString, int> byClass()
    {
        static const QRegularExpression compilation(QStringLiteral("_QML(TYPE)?_\\d+$"));
        std::lock_guard lock(s_mutex);
        std::map<QString, int> counts;
        for (QObject *object : live()) {
            if (object->thread() == QThread::currentThread())
                ++counts[QString::fromLatin1(object->metaObject()->className()).remove(compilation)];
        }
        return counts;
    }

private:
    using Hook = void (*)(QObject *);
    // The hook table's slots for an object made and an object destroyed.
    static constexpr int kAddHook = 3;
    static constexpr int kRemoveHook = 4;
    static std::unordered_set<QObject *> &live()
    {
        static auto *objects = new std::unordered_set<QObject *>;
        return *objects;
    }
    static void added(QObject *object)
    {
        {
            std::lock_guard lock(s_mutex);
            live().insert(object);
        }
        if (s_previousAdd)
            s_previousAdd(object);
    }
    static void removed(QObject *object)
    {
        {
            std::lock_guard lock(s_mutex);
            live().erase(object);
        }
        if (s_previousRemove)
            s_previousRemove(object);
    }
    static inline std::recursive_mutex s_mutex;
    static inline Hook s_previousAdd = nullptr;
    static inline Hook s_previousRemove = nullptr;
};
