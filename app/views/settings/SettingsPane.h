#pragma once

#include "design/ViewTint.h"
#include "services/Settings.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The settings window's ten panes in sidebar order, and what the panes share.
namespace SettingsPane {

enum class Pane { account, sync, notifications, today, grades, ai, chats, privacy, appearance, about };

QList<Pane> all();
QString toString(Pane pane);
// Exactly the ten raw values, case-sensitive; nullopt for anything else.
std::optional<Pane> fromString(const QString &text);
QString title(Pane pane);
QString symbol(Pane pane);
ViewTint::Value tint(Pane pane);
// The pane's QML file when it is built, else the placeholder page.
QString source(Pane pane);

// An hour of the day of `now` in the settings' time format ("10:00 PM" /
// "22:00"); an hour the clock skips that day reads as the first time after it.
QString hourLabel(int hour, const QDateTime &now, const Settings &settings);

} // namespace SettingsPane

// The settings sidebar: one row per pane (name, title, symbol, tint).
class SettingsPanesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    enum Role { NameRole = Qt::UserRole + 1, TitleRole, SymbolRole, TintRole, SourceRole };
    Q_ENUM(Role)

    explicit SettingsPanesModel(QObject *parent = nullptr);

    // The QML file of the pane named `name`; an unknown name is logged and
    // gets the first pane's.
    Q_INVOKABLE QString sourceFor(const QString &name) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
