#include "AccountKey.h"

#include "data/Credentials.h"
#include "settings/AppSettings.h"
#include "util/TextCase.h"

#include <QCryptographicHash>

namespace ChatStore {

QString accountKey()
{
    const QString username = accountOverride
        ? *accountOverride
        : AppSettings::stringValue(Credentials::usernameKey);
    const QString normalised = TextCase::lower(username.trimmed());
    if (normalised.isEmpty())
        return QStringLiteral("no-account");
    const QByteArray digest = QCryptographicHash::hash(normalised.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("account-") + QString::fromLatin1(digest.left(8).toHex());
}

} // namespace ChatStore
