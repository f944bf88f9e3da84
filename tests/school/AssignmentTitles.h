#pragma once

#include "models/Models.h"

#include <QStringList>

// The titles of a list of assignments, in order: what selection tests compare.
inline QStringList titles(const QList<Assignment> &list)
{
    QStringList taken;
    for (const Assignment &a : list)
        taken.append(a.title);
    return taken;
}
