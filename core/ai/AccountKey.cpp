#include "AccountKey.h"

#include "data/Credentials.h"
#include "settings/Profile.h"
#include "util/TextCase.h"

#include <QCryptographicHash>

namespace AccountKey {

QString of(const QString &username)
{
    const QString normalised = TextCase::lower(username.trimmed());
    if (normalised.isEmpty())
        return QStringLiteral("no-account");
    const QByteArray digest = QCryptographicHash::hash(normalised.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("account-") + QString::fromLatin1(digest.left(8).toHex());
}

QString current(const Profile &profile)
{
    // A username stored with another type counts as none, as every typed read does.
    return of(profile.settings().value(Credentials::usernameKey).toString());
}

} // namespace AccountKey
