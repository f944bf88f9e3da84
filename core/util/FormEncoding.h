#pragma once

#include <QByteArray>

// How the program writes a value into a form-encoded request body (the portal's
// sign-in, the feedback form): letters, marks and digits of any script and
// "-._~" go as their UTF-8 bytes, every other character as its UTF-8 bytes
// percent-encoded in upper-case hex.
namespace FormEncoding {

// `codePoint` as it is written into a form value.
QByteArray encoded(char32_t codePoint);

} // namespace FormEncoding
