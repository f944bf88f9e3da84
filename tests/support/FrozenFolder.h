#pragma once

#include <QString>

// Freezes a folder with the file system's immutable flag while the guard lives:
// nothing in it can be removed, renamed or added, not even by root (for whom a
// read-only folder stops nothing). Tests use it to make a removal fail. Setting
// the flag needs the privilege to do so and a file system that keeps it; where
// either is missing `frozen()` is false and the test skips.
class FrozenFolder
{
public:
    explicit FrozenFolder(const QString &path);
    ~FrozenFolder();
    FrozenFolder(const FrozenFolder &) = delete;
    FrozenFolder &operator=(const FrozenFolder &) = delete;

    bool frozen() const { return m_frozen; }
    // Lets the folder change again before the guard goes.
    void thaw();

private:
    QString m_path;
    bool m_frozen = false;
};
