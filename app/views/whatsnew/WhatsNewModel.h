#pragma once

#include "services/Settings.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The What's New sheet: its rows, header texts, and closing it, which marks
// the release as seen however the sheet was closed.
class WhatsNewModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // Where the release is marked as seen.
    Q_PROPERTY(Settings *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString privacyAddress READ privacyAddress CONSTANT)

public:
    enum Role { SymbolRole = Qt::UserRole + 1, TintRole, TitleRole, TextRole };
    Q_ENUM(Role)

    explicit WhatsNewModel(QObject *parent = nullptr);

    Settings *settings() const { return m_settings; }
    void setSettings(Settings *settings);
    QString title() const;
    QString subtitle() const;
    QString privacyAddress() const;

    // "Continue", Escape or any other way the sheet closes.
    Q_INVOKABLE void closed();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void settingsChanged();

private:
    Settings *m_settings = nullptr;
};
