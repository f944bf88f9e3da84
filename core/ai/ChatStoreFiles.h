#pragma once

#include "ai/SavedChat.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The chat store's own building blocks on single folders, shared by its
// operations; not for other callers.
namespace ChatStoreFiles {

// Every readable chat file ("*.json") of one folder, by id, saves still on their
// way to the disk included; empty with no folder or one that cannot be listed. Of
// two files holding one chat, the later `updated` wins, then the chat's own file.
QHash<QUuid, SavedChat> read(const std::optional<QString> &folder);
// Writes "<ID>.json" into `folder` (created 0700 when missing) atomically,
// owner read and write only, after any save of that file still on its way. True
// when the file now holds the chat.
bool write(const SavedChat &chat, const QString &folder);
// Removes "<ID>.json", and any copy of the chat under another name, from `folder`
// and from `backup`, after any save of those files still on its way; failures are ignored.
void erase(const QUuid &id, const QString &folder, const std::optional<QString> &backup);
// Merges a local folder with its mirror folder: the copy with the later
// `updated` wins and is written to the other side; on equal dates the local
// copy is returned and nothing is written. In no defined order.
QList<SavedChat> merged(const QString &main, const std::optional<QString> &backup);

} // namespace ChatStoreFiles
