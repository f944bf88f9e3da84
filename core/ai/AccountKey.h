#pragma once

#include <QString>

class Profile;

// The short name of a portal account that names its homework file, schedule
// cache and chat folders, so that each account has files of its own.
namespace AccountKey {

// "account-" and the first 16 hex digits of the SHA-256 of the trimmed, lower-cased
// username, or "no-account" when there is none.
QString of(const QString &username);

// The key of the username saved in `profile`'s settings. Worked out anew on every
// call, so a new sign-in moves every caller to the new account's files at once.
QString current(const Profile &profile);

} // namespace AccountKey
