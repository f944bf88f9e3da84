#pragma once

#include "Navigator.h"
#include "views/KeyedListModel.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the sidebar, declared first because the model's base is built on it.
struct SidebarRow {
    Navigator::Screen screen = Navigator::Screen::Today;
    QString title;
    QString symbol;
    // 0 shows no badge.
    int badge = 0;
    bool operator==(const SidebarRow &) const = default;
};

// The sidebar's rows under "Menu": one per visible screen but Settings, with
// its title, symbol and badge. Rows change in place: a new badge or title
// touches that row only, and a screen hidden or shown removes or inserts its
// row, so the sidebar keeps its other rows as they are.
class SidebarRowsModel : public KeyedListModel<SidebarRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using Row = SidebarRow;

    // `name` is the screen's raw value, for object names.
    enum Role { ScreenRole = Qt::UserRole + 1, NameRole, TitleRole, SymbolRole, BadgeRole };
    Q_ENUM(Role)

    explicit SidebarRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }

    // Shows `rows`: rows whose screen went away are removed, new screens
    // inserted and moved into place, and a row whose texts or badge differ
    // reports that row alone as changed.
    void setRows(const QList<Row> &rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};
