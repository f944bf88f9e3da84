#pragma once

#include <QString>

class Profile;

// Where the program keeps its files, and how much room they take.
namespace Storage {

// The program folder (the data folder + "/Brevant"; the temporary folder +
// "/Brevant" when the platform has none). Not created here: each writer
// creates it before its first write.
QString appSupport();

// Once at launch: removes what interrupted writes left behind in the program's
// folders (the profile's data folder with the chats in it, the folder of its
// settings file, its diagnostics folder), sets those folders to 0700 where they
// already exist and the files in them 0600, and the chats folder `chatsFolder`
// and every folder below it to 0700.
void tidy(const Profile &profile, const QString &chatsFolder);

// The bytes the file, or every file below the folder, at `path` holds; 0 when
// nothing is there or it cannot be read. Symbolic links count 0 and are not followed.
qint64 size(const QString &path);

// A byte count as the file manager shows it ("10 bytes", "1.2 kB", "3.4 MB").
QString format(qint64 bytes);

} // namespace Storage
