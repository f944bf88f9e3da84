// libsecret's GLib headers use "signals" as a name, which Qt defines as a
// keyword: they must come before any Qt header.
#include <libsecret/secret.h>

#include "SecretServiceStore.h"
#include "SystemLibrary.h"

namespace {

// libsecret (with GIO and GObject under it) is loaded the first time the keyring
// is used, not when the program starts: a start without a saved account never
// needs it, and mapping and relocating those libraries cost the start several
// milliseconds. Only its declarations are taken from its header; the calls go
// through the addresses looked up here.
struct Libsecret {
    decltype(&secret_value_new) valueNew = nullptr;
    decltype(&secret_value_get) valueGet = nullptr;
    decltype(&secret_value_unref) valueUnref = nullptr;
    decltype(&secret_password_storev_binary_sync) storeSync = nullptr;
    decltype(&secret_password_lookupv_binary_sync) lookupSync = nullptr;
    decltype(&secret_password_clearv_sync) clearSync = nullptr;
    decltype(&secret_service_get_sync) serviceGetSync = nullptr;
    decltype(&secret_collection_for_alias_sync) collectionForAliasSync = nullptr;
    decltype(&secret_collection_get_locked) collectionGetLocked = nullptr;
    decltype(&secret_service_search_sync) serviceSearchSync = nullptr;
    decltype(&secret_item_get_locked) itemGetLocked = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    // Why the library could not be used; empty once every address was found.
    QString unavailable;
};

Libsecret load()
{
    Libsecret loaded;
    SystemLibrary library("libsecret-1.so.0");
    if (!library.isLoaded()) {
        loaded.unavailable = QStringLiteral("The system keyring library %1 could not be loaded: %2")
                                 .arg(QLatin1String(library.name()), library.error());
        return loaded;
    }
    const bool complete = library.resolve("secret_value_new", loaded.valueNew)
        && library.resolve("secret_value_get", loaded.valueGet)
        && library.resolve("secret_value_unref", loaded.valueUnref)
        && library.resolve("secret_password_storev_binary_sync", loaded.storeSync)
        && library.resolve("secret_password_lookupv_binary_sync", loaded.lookupSync)
        && library.resolve("secret_password_clearv_sync", loaded.clearSync)
        && library.resolve("secret_service_get_sync", loaded.serviceGetSync)
        && library.resolve("secret_collection_for_alias_sync", loaded.collectionForAliasSync)
        && library.resolve("secret_collection_get_locked", loaded.collectionGetLocked)
        && library.resolve("secret_service_search_sync", loaded.serviceSearchSync)
        && library.resolve("secret_item_get_locked", loaded.itemGetLocked)
        && library.resolve("g_object_unref", loaded.objectUnref);
    if (!complete)
        loaded.unavailable = QStringLiteral("The system keyring library %1 lacks a function: %2")
                                 .arg(QLatin1String(library.name()), library.error());
    return loaded;
}

// The library, loaded on the first call from any thread.
const Libsecret &libsecret()
{
    static const Libsecret loaded = load();
    return loaded;
}

// What a call reports when the library is missing: no keyring status code, and the
// reason in the message.
SecretStore::Failure unavailableFailure()
{
    return SecretStore::Failure{-1, libsecret().unavailable, true};
}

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

// The item's attributes: "service", and "account" unless it is null (every item of
// the service). The table borrows the texts; they must outlive it.
GHashTable *attributes(const QByteArray &service, const QByteArray *account = nullptr)
{
    GHashTable *table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char *>("service"), const_cast<char *>(service.constData()));
    if (account)
        g_hash_table_insert(table, const_cast<char *>("account"), const_cast<char *>(account->constData()));
    return table;
}

// Takes ownership of `error`.
SecretStore::Failure failureOf(GError *error)
{
    // D-Bus's "service unknown": nobody on the session bus offers the Secret Service,
    // nor can the bus start one.
    constexpr int serviceUnknown = 2;
    const bool noKeyring = error->code == serviceUnknown
        && qstrcmp(g_quark_to_string(error->domain), "g-dbus-error-quark") == 0;
    SecretStore::Failure failure{error->code, QString::fromUtf8(error->message), noKeyring};
    g_error_free(error);
    return failure;
}

// Whether an item matching `item` is there but locked. Asks without unlocking, so
// no prompt shows; a keyring that cannot be asked counts as not locked.
bool heldLocked(GHashTable *item)
{
    const Libsecret &secrets = libsecret();
    GError *error = nullptr;
    GList *found = secrets.serviceSearchSync(nullptr, schema(), item, SECRET_SEARCH_ALL, nullptr, &error);
    g_clear_error(&error);
    bool locked = false;
    for (GList *entry = found; entry; entry = entry->next) {
        locked = locked || secrets.itemGetLocked(static_cast<SecretItem *>(entry->data));
        secrets.objectUnref(entry->data);
    }
    g_list_free(found);
    return locked;
}

// Removes the items matching `item` (and frees the table); a removal reports nothing,
// so neither does a missing library.
void clear(GHashTable *item)
{
    const Libsecret &secrets = libsecret();
    if (secrets.unavailable.isEmpty()) {
        GError *error = nullptr;
        secrets.clearSync(schema(), item, nullptr, &error);
        g_clear_error(&error);
    }
    g_hash_table_unref(item);
}

} // namespace

std::optional<SecretStore::Failure> SecretServiceStore::store(const QString &service, const QString &account,
                                                              const QByteArray &secret)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    const QByteArray label = (service + QStringLiteral(" (") + account + QLatin1Char(')')).toUtf8();
    const Libsecret &secrets = libsecret();
    if (!secrets.unavailable.isEmpty())
        return unavailableFailure();
    SecretValue *value = secrets.valueNew(secret.constData(), secret.size(), "text/plain");
    GHashTable *item = attributes(serviceUtf8, &accountUtf8);
    GError *error = nullptr;
    secrets.storeSync(schema(), item, SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr, &error);
    g_hash_table_unref(item);
    secrets.valueUnref(value);
    if (error)
        return failureOf(error);
    return std::nullopt;
}

SecretStore::Lookup SecretServiceStore::lookup(const QString &service, const QString &account)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    const Libsecret &secrets = libsecret();
    if (!secrets.unavailable.isEmpty())
        return {std::nullopt, unavailableFailure()};
    GHashTable *item = attributes(serviceUtf8, &accountUtf8);
    GError *error = nullptr;
    SecretValue *value = secrets.lookupSync(schema(), item, nullptr, &error);
    if (error) {
        g_hash_table_unref(item);
        if (value)
            secrets.valueUnref(value);
        return {std::nullopt, failureOf(error)};
    }
    if (!value) {
        // A locked keyring whose unlock prompt was dismissed, or could not be shown,
        // answers as if nothing were stored: the password is there, just out of reach.
        const bool locked = heldLocked(item);
        g_hash_table_unref(item);
        if (locked)
            return {std::nullopt, Failure{SECRET_ERROR_IS_LOCKED,
                                          QStringLiteral("The system keyring is locked. Unlock it, then try again.")}};
        return {};
    }
    g_hash_table_unref(item);
    gsize length = 0;
    const gchar *bytes = secrets.valueGet(value, &length);
    Lookup found{QByteArray(bytes, qsizetype(length)), std::nullopt};
    secrets.valueUnref(value);
    return found;
}

void SecretServiceStore::remove(const QString &service, const QString &account)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    clear(attributes(serviceUtf8, &accountUtf8));
}

void SecretServiceStore::removeAll(const QString &service)
{
    const QByteArray serviceUtf8 = service.toUtf8();
    clear(attributes(serviceUtf8));
}

bool SecretServiceStore::isReachable()
{
    const Libsecret &secrets = libsecret();
    if (!secrets.unavailable.isEmpty())
        return false;
    GError *error = nullptr;
    SecretService *secretService = secrets.serviceGetSync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!secretService) {
        g_clear_error(&error);
        return false;
    }
    SecretCollection *collection = secrets.collectionForAliasSync(
        secretService, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    g_clear_error(&error);
    const bool unlocked = collection && !secrets.collectionGetLocked(collection);
    if (collection)
        secrets.objectUnref(collection);
    secrets.objectUnref(secretService);
    return unlocked;
}
