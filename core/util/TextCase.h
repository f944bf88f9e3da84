#pragma once

#include <QString>

// Lower-casing for texts that become keys (account names, course names).
namespace TextCase {

// Qt's lower-casing plus the one context rule it leaves out: a capital sigma at
// the end of a word becomes the final form "ς", so "ΝΙΚΟΣ" and "Νικος" agree.
QString lower(const QString &text);

} // namespace TextCase
