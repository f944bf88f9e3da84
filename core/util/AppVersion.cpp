/*
 * Returns BREVANT_VERSION, which must expand to a string literal.
 */
#include "util/AppVersion.h"

namespace AppVersion {

QString current()
{
    return QStringLiteral(BREVANT_VERSION);
}

} // namespace AppVersion
