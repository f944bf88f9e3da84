#pragma once

#include "design/SectionLayout.h"
#include "views/KeyedListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The section editor's rows: every section of one page in order, hidden ones
// included, with whether it is shown and whether it is first or last (which
// cannot move further). A row belongs to its section: a moved section's row
// moves with it, keyboard and all, so Move down pressed again from the
// keyboard moves the same section on; an edit leaves the other rows as they are.
struct SectionEntry {
    SectionLayout::Section section;
    bool shown = true;
    bool operator==(const SectionEntry &) const = default;
};

class SectionEntriesModel : public KeyedListModel<SectionEntry>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SectionLayoutModel")

public:
    using Entry = SectionEntry;

    enum Role { SectionIdRole = Qt::UserRole + 1, TitleRole, SymbolRole, HalfRole, ShownRole, FirstRole, LastRole };
    Q_ENUM(Role)

    explicit SectionEntriesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<Entry> &entries() const { return m_entries; }

    // Shows `entries`, moving, adding and removing rows by section.
    void setEntries(const QList<Entry> &entries);

private:
    QList<Entry> m_entries;
};
