#pragma once

#include <QString>

namespace AppVersion {

// The running program's version, "2.1": the build's project version.
QString current();

} // namespace AppVersion
