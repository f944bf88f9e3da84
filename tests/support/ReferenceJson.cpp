/*
 * Builds compact JSON from pieces the caller has already written, then spreads such text over
 * indented lines in a second pass. Only member names are encoded here; values and elements are
 * copied as given, so they must already be valid JSON.
 */
#include "ReferenceJson.h"

#include "util/OrderedJson.h"

namespace ReferenceJson {

using OrderedJson::StringTracker;
using OrderedJson::value;

QByteArray object(const QList<std::pair<QString, QByteArray>> &members)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            out += ',';
        out += value(members[i].first) + ':' + members[i].second;
    }
    return out + '}';
}

QByteArray array(const QList<QByteArray> &elements)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i > 0)
            out += ',';
        out += elements[i];
    }
    return out + ']';
}

// The input must have no blanks between tokens, as they would be copied through. {"a":[1,2]} puts
// "a" at four spaces, 1 and 2 at eight, and the closing bracket back at four.
QByteArray indented(const QByteArray &compact)
{
    QByteArray out;
    out.reserve(compact.size() * 2);
    int depth = 0;
    StringTracker strings;
    const auto newline = [&out](int level) {
        out += '\n';
        out += QByteArray(level * 4, ' ');
    };
    for (qsizetype i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        // Brackets, commas and colons inside a string are text and must not change the layout.
        if (strings.inString(c)) {
            out += c;
            continue;
        }
        switch (c) {
        case '{':
        case '[':
            out += c;
            // Takes both brackets at once, leaving the depth unchanged.
            if (i + 1 < compact.size() && (compact[i + 1] == '}' || compact[i + 1] == ']')) {
                out += compact[++i];
                break;
            }
            newline(++depth);
            break;
        case '}':
        case ']':
            newline(--depth);
            out += c;
            break;
        case ',':
            out += c;
            newline(depth);
            break;
        case ':':
            out += ": ";
            break;
        default:
            out += c;
        }
    }
    out += '\n';
    return out;
}

} // namespace ReferenceJson
