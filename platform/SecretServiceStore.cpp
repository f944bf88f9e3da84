// libsecret's GLib headers use "signals" as a name, which Qt defines as a
// keyword: they must come before any Qt header.
#include <libsecret/secret.h>

#include "SecretServiceStore.h"

namespace {

const SecretSchema *schema()
{
    static const SecretSchema brevantSchema = {
        "org.brevant.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &brevantSchema;
}

// Takes ownership of `error`.
SecretStore::Failure failureOf(GError *error)
{
    SecretStore::Failure failure{error->code, QString::fromUtf8(error->message)};
    g_error_free(error);
    return failure;
}

} // namespace

std::optional<SecretStore::Failure> SecretServiceStore::store(const QString &service, const QString &account,
                                                              const QByteArray &secret)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    const QByteArray label = (service + QStringLiteral(" (") + account + QLatin1Char(')')).toUtf8();
    SecretValue *value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    GError *error = nullptr;
    secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value,
                                      nullptr, &error, "service", serviceUtf8.constData(), "account",
                                      accountUtf8.constData(), nullptr);
    secret_value_unref(value);
    if (error)
        return failureOf(error);
    return std::nullopt;
}

SecretStore::Lookup SecretServiceStore::lookup(const QString &service, const QString &account)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    GError *error = nullptr;
    SecretValue *value = secret_password_lookup_binary_sync(schema(), nullptr, &error, "service",
                                                            serviceUtf8.constData(), "account",
                                                            accountUtf8.constData(), nullptr);
    if (error) {
        if (value)
            secret_value_unref(value);
        return {std::nullopt, failureOf(error)};
    }
    if (!value)
        return {};
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    Lookup found{QByteArray(bytes, qsizetype(length)), std::nullopt};
    secret_value_unref(value);
    return found;
}

void SecretServiceStore::remove(const QString &service, const QString &account)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    GError *error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "service", serviceUtf8.constData(), "account",
                               accountUtf8.constData(), nullptr);
    g_clear_error(&error);
}

void SecretServiceStore::removeAll(const QString &service)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    GError *error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "service", serviceUtf8.constData(), nullptr);
    g_clear_error(&error);
}

bool SecretServiceStore::isReachable()
{
    GError *error = nullptr;
    SecretService *secretService = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!secretService) {
        g_clear_error(&error);
        return false;
    }
    SecretCollection *collection = secret_collection_for_alias_sync(
        secretService, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    g_clear_error(&error);
    const bool unlocked = collection && !secret_collection_get_locked(collection);
    if (collection)
        g_object_unref(collection);
    g_object_unref(secretService);
    return unlocked;
}
