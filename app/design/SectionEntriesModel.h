#pragma once

#include "design/SectionLayout.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The section editor's rows: every section of one page in order, hidden ones
// included, with whether it is shown and whether it is first or last (which
// cannot move further). Rows change in place while the page keeps its number
// of sections, so an edit leaves the editor's other rows as they are.
class SectionEntriesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SectionLayoutModel")

public:
    struct Entry {
        SectionLayout::Section section;
        bool shown = true;
        bool operator==(const Entry &) const = default;
    };

    enum Role { SectionIdRole = Qt::UserRole + 1, TitleRole, SymbolRole, HalfRole, ShownRole, FirstRole, LastRole };
    Q_ENUM(Role)

    explicit SectionEntriesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<Entry> &entries() const { return m_entries; }

    // Shows `entries`: row by row while the number stays, else from scratch.
    void setEntries(const QList<Entry> &entries);

private:
    QList<Entry> m_entries;
};
