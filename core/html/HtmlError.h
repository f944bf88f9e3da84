#pragma once

#include <QString>

#include <stdexcept>

// A failure of the HTML layer itself: a page that cannot be turned into a
// document tree, or a selector the matcher does not understand. Page parsers
// pass it on unchanged; its message is meant for the user.
class HtmlError : public std::runtime_error
{
public:
    explicit HtmlError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
