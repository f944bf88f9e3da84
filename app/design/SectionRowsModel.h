#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of a section stack that is also the page's list: one row per row of
// `sections` (a SectionLayoutModel), and where the section `listSection`
// stands alone in its row, that section's list spliced in right after it, one
// row per row of `list`, closed by a foot row. Inserts, removes, moves and
// changes of either source pass through as the same steps on the spliced rows,
// never as a reset, so a view keeps the delegates of rows that stay and
// animates sections as they come, go and move.
//
// Roles: `kind`; the section row's own roles (a list row and the foot carry
// those of their section); and on list rows, the roles of `list`.
class SectionRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *sections READ sections WRITE setSections NOTIFY sectionsChanged)
    Q_PROPERTY(QString listSection READ listSection WRITE setListSection NOTIFY listSectionChanged)
    Q_PROPERTY(QAbstractItemModel *list READ list WRITE setList NOTIFY listChanged)
    // True when the latest change of the rows came from the list (a refill
    // after a filter or a sync) rather than from the sections: a view then
    // shows the new rows at once, as a table does, and animates only what the
    // sections do.
    Q_PROPERTY(bool listChangedLast READ listChangedLast NOTIFY listChangedLastChanged)
public:
    enum Kind {
        // A row of one or two sections.
        SectionRow,
        // The list section's own row, its list follows.
        ListHead,
        ListItem,
        ListFoot,
    };
    Q_ENUM(Kind)

    explicit SectionRowsModel(QObject *parent = nullptr);

    QAbstractItemModel *sections() const { return m_sections; }
    void setSections(QAbstractItemModel *sections);
    QString listSection() const { return m_listSection; }
    void setListSection(const QString &id);
    QAbstractItemModel *list() const { return m_list; }
    void setList(QAbstractItemModel *list);
    bool listChangedLast() const { return m_listChangedLast; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sectionsChanged();
    void listSectionChanged();
    void listChanged();
    void listChangedLastChanged();

private:
    // The row of the spliced list that a section row or a list row stands at.
    struct Place {
        int section = -1;
        Kind kind = SectionRow;
        int item = -1;
    };

    void rebuild();
    void connectSections();
    void connectList();
    // Whether section row `row` opens the list, as `sections` has it now.
    bool opensList(int row) const;
    // The first spliced row of section row `row` (`row` may be one past the end).
    int startOf(int row) const;
    // The spliced row of the list's first item.
    int listStart() const { return startOf(m_listRow) + 1; }
    Place placeOf(int row) const;
    // Splices in, or takes out, the list after section row m_listRow.
    void openList(int row);
    void closeList();
    // Notes where the change about to pass through comes from.
    void noteChangeFrom(bool list);

    QPointer<QAbstractItemModel> m_sections;
    QPointer<QAbstractItemModel> m_list;
    QString m_listSection;
    QList<QMetaObject::Connection> m_sectionConnections;
    QList<QMetaObject::Connection> m_listConnections;

    // What the spliced rows were built from: the number of section rows, the
    // section row the list follows (-1: none) and the list's length.
    int m_sectionCount = 0;
    int m_listRow = -1;
    int m_listCount = 0;
    bool m_listChangedLast = false;
};
