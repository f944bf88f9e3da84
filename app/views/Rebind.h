#pragma once

#include <QList>
#include <QObject>

#include <utility>

// Points `field` (a raw or guarded pointer) at `object` for `receiver`: every
// connection from the old object to `receiver` is dropped, and `connectNew`
// makes the new object's, called only when there is one. False, and nothing
// changes, when `field` already points at `object`.
template <typename Field, typename T, typename ConnectNew>
bool rebind(QObject *receiver, Field &field, T *object, ConnectNew &&connectNew)
{
    if (field == object)
        return false;
    if (field)
        QObject::disconnect(field, nullptr, receiver, nullptr);
    field = object;
    if (object)
        connectNew(object);
    return true;
}

// Drops every connection in `connections` and empties the list: the connections
// a model made to objects it no longer follows.
inline void disconnectAll(QList<QMetaObject::Connection> &connections)
{
    for (const QMetaObject::Connection &connection : std::as_const(connections))
        QObject::disconnect(connection);
    connections.clear();
}
