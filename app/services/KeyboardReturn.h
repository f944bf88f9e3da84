#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

// Held while a separate window of ours (a file or print window) is open:
// when it goes, the window that had the keyboard before gets it back. Qt's
// own file and print windows come without a parent, and once one closes the
// desktop may hand the keyboard to no window of the program at all (with no
// window manager, to none whatever): Escape then no longer closed the sheet
// that had asked for it.
class KeyboardReturn
{
public:
    KeyboardReturn()
        : m_window(QGuiApplication::focusWindow())
    {
    }
    ~KeyboardReturn()
    {
        if (m_window && m_window->isVisible() && QGuiApplication::focusWindow() != m_window)
            m_window->requestActivate();
    }
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

private:
    QPointer<QWindow> m_window;
};
