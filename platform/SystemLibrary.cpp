/*
 * Wraps dlopen and dlsym, copying the loader's reason into m_error when either fails.
 */
#include "SystemLibrary.h"

#include <dlfcn.h>

SystemLibrary::SystemLibrary(const char *name)
    : m_name(name)
    , m_handle(dlopen(name, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
}

void *SystemLibrary::address(const char *symbol)
{
    if (!m_handle)
        return nullptr;
    void *found = dlsym(m_handle, symbol);
    // Read at once, before another loader call can replace the message.
    if (!found)
        m_error = QString::fromLocal8Bit(dlerror());
    return found;
}
