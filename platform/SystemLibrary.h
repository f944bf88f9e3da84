#pragma once

#include <QString>

// A system library opened when a feature first needs it instead of being linked:
// a start that never uses the feature never maps and relocates it. Once opened it
// stays loaded for the rest of the process, as a linked library would; nothing
// here ever closes it.
class SystemLibrary
{
public:
    // Opens the library file `name` (such as "libpam.so.0"), binding all of its
    // symbols at once and keeping them to itself; isLoaded() tells whether it opened.
    explicit SystemLibrary(const char *name);

    // The file name it was opened by.
    const char *name() const { return m_name; }
    bool isLoaded() const { return m_handle != nullptr; }
    // The system loader's reason for the last failure, to open the library or to
    // find a function in it; empty while nothing failed.
    const QString &error() const { return m_error; }

    // Points `function` at the library's function `symbol`; false, with error()
    // saying why, when the library is not loaded or has no such function.
    template<typename Function>
    bool resolve(const char *symbol, Function &function)
    {
        function = reinterpret_cast<Function>(address(symbol));
        return function != nullptr;
    }

private:
    void *address(const char *symbol);

    const char *m_name;
    void *m_handle;
    QString m_error;
};
