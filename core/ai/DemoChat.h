#pragma once

#include "ai/ChatTurn.h"
#include "models/Models.h"

#include <QDateTime>
#include <QList>

// The example conversation the Ask Brevant page shows while the demo runs,
// written from the grades on screen: what to focus on this week, how to bring
// the nearest course up to an A, and a homework request the assistant turns
// down. Nothing is sent or saved; the turns are built anew on every call.
namespace DemoChat {

// Four turns (no course between 0 and 90 exclusive) or six, user and model by
// turns, each with a fresh id and no images. `now` picks the coming test and
// the marking period's items.
QList<ChatTurn> turns(const AppData &data, const QDateTime &now);

} // namespace DemoChat
