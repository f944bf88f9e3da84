#pragma once

#include <QDateTime>

// Housekeeping done once at every launch, before any window shows.
namespace AppStartup {

// Tidies the program's folders (leftover temporary files, folder permissions),
// removes the retired settings nothing reads any more, then clears out chats
// past the user's clean-up age as of `now`.
void housekeeping(const QDateTime &now);

} // namespace AppStartup
