#pragma once

#include <QString>

#include <optional>

// The short name of the signed-in portal account that names its homework file,
// schedule cache and chat folders, so that each account has files of its own.
// The rest of ChatStore is declared elsewhere.
namespace ChatStore {

// Used instead of the saved username when set, even when empty. Nobody sets it in
// the program's own flow; a plain variable without a lock.
inline std::optional<QString> accountOverride;

// "account-" and the first 16 hex digits of the SHA-256 of the trimmed, lower-cased
// username, or "no-account" when there is none. Computed anew on every call, so a
// new sign-in moves every caller to the new account's files at once.
QString accountKey();

} // namespace ChatStore
