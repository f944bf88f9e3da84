#pragma once

#include "services/Settings.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One setting for a view that needs it under its own fallback:
//   SettingValue { id: goals; settings: Settings; name: "goals"; fallback: "" }
// `name` is the setting's property name on `Settings`; `value` reads the stored
// value with the type of `fallback` (bool, int, double, string, string list or
// map; a value stored with another type reads as `fallback`) and follows every
// change of it. Writing `value` stores it with that type.
class SettingValue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Settings *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant fallback READ fallback WRITE setFallback NOTIFY fallbackChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    // False while `name` names no setting.
    Q_PROPERTY(bool valid READ valid NOTIFY nameChanged)

public:
    explicit SettingValue(QObject *parent = nullptr);

    Settings *settings() const { return m_settings; }
    void setSettings(Settings *settings);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QVariant fallback() const { return m_fallback; }
    void setFallback(const QVariant &fallback);
    QVariant value() const;
    void setValue(const QVariant &value);
    bool valid() const { return !m_key.isEmpty(); }

Q_SIGNALS:
    void settingsChanged();
    void nameChanged();
    void fallbackChanged();
    void valueChanged();

private:
    QPointer<Settings> m_settings;
    QMetaObject::Connection m_storeConnection;
    QString m_name;
    QString m_key;
    QVariant m_fallback;
};
