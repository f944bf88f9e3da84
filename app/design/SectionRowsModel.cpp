/*
 * Splices one source model's rows into another's and presents both as a single flat list. Three
 * numbers hold the layout, m_sectionCount, m_listRow and m_listCount, and rowCount, placeOf and
 * startOf derive positions from them instead of asking the sources. A source's row signals come in
 * pairs: the first handler translates the range while the numbers are still old and begins the
 * step, the second updates the numbers and then ends it. After a change of the sections, the row
 * that opens the list is looked up again.
 */
#include "design/SectionRowsModel.h"

#include <QSet>

#include <utility>

namespace {

// The spliced model's own role, and where the section rows' roles are moved to
// so that they never meet the list's.
constexpr int kKindRole = Qt::UserRole + 0x7fff;
// This also limits the list's role numbers: from 0x10000 up, data asks the sections instead. A
// section role 0x101 is offered as 0x10101.
constexpr int kSectionRoleOffset = 0x10000;

} // namespace

SectionRowsModel::SectionRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SectionRowsModel::setSections(QAbstractItemModel *sections)
{
    if (m_sections == sections)
        return;
    // A new source brings other rows and other role names, so the swap is a full reset, with the
    // numbers rebuilt before views read again.
    beginResetModel();
    m_sections = sections;
    connectSections();
    rebuild();
    endResetModel();
    Q_EMIT sectionsChanged();
}

void SectionRowsModel::setListSection(const QString &id)
{
    if (m_listSection == id)
        return;
    beginResetModel();
    m_listSection = id;
    rebuild();
    endResetModel();
    Q_EMIT listSectionChanged();
}

void SectionRowsModel::setList(QAbstractItemModel *list)
{
    if (m_list == list)
        return;
    beginResetModel();
    m_list = list;
    connectList();
    rebuild();
    endResetModel();
    Q_EMIT listChanged();
}

int SectionRowsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The list section's own row is already in m_sectionCount, so an open list adds its items and
    // one foot: 3 sections and 3 items give 7 rows. An empty list still adds the foot.
    return m_sectionCount + (m_listRow >= 0 ? m_listCount + 1 : 0);
}

QVariant SectionRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Place place = placeOf(index.row());
    if (role == kKindRole)
        return place.kind;
    // Answered for list items and the foot as well, since placeOf gives them the section they
    // belong to.
    if (role >= kSectionRoleOffset)
        return m_sections ? m_sections->data(m_sections->index(place.section, 0), role - kSectionRoleOffset)
                          : QVariant();
    if (place.kind == ListItem && m_list)
        return m_list->data(m_list->index(place.item, 0), role);
    return {};
}

QHash<int, QByteArray> SectionRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    QSet<QByteArray> sectionNames;
    if (m_sections) {
        const QHash<int, QByteArray> own = m_sections->roleNames();
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            names.insert(it.key() + kSectionRoleOffset, it.value());
            sectionNames.insert(it.value());
        }
    }
    if (m_list) {
        const QHash<int, QByteArray> own = m_list->roleNames();
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            // A name must lead to one role only, so where both sources use a name, the section's
            // role keeps it and the list's is left out.
            if (!sectionNames.contains(it.value()) && it.value() != "kind")
                names.insert(it.key(), it.value());
        }
    }
    names.insert(kKindRole, "kind");
    return names;
}

// Reads the numbers afresh without telling views, so callers wrap it in a model reset. The list's
// length is kept even when no section opens it, ready for openList.
void SectionRowsModel::rebuild()
{
    m_sectionCount = m_sections ? m_sections->rowCount() : 0;
    m_listCount = m_list ? m_list->rowCount() : 0;
    m_listRow = -1;
    // The first section that qualifies wins; a later match is ignored.
    for (int row = 0; row < m_sectionCount && m_listRow < 0; ++row) {
        if (opensList(row))
            m_listRow = row;
    }
}

bool SectionRowsModel::opensList(int row) const
{
    if (!m_sections || m_listSection.isEmpty())
        return false;
    // Roles are found by name, so the sections model may number them as it likes. A name it lacks
    // yields role -1.
    const QHash<int, QByteArray> names = m_sections->roleNames();
    const QModelIndex index = m_sections->index(row, 0);
    // A half-width section sharing its row keeps its list to itself.
    return m_sections->data(index, names.key("sectionId", -1)).toString() == m_listSection
        && !m_sections->data(index, names.key("pair", -1)).toBool();
}

int SectionRowsModel::startOf(int row) const
{
    // The comparison is strict, so the list section starts at its own head and only later sections
    // are pushed down. With the list at section 1 holding 3 items, section 1 starts at 1 and
    // section 2 at 6.
    return row + (m_listRow >= 0 && m_listRow < row ? m_listCount + 1 : 0);
}

// The inverse of startOf, for rows within rowCount. With the list at section 1 and 3 items, row 1
// is the head, rows 2 to 4 are items 0 to 2, row 5 is the foot and row 6 is section 2.
SectionRowsModel::Place SectionRowsModel::placeOf(int row) const
{
    if (m_listRow < 0 || row < m_listRow)
        return {row, SectionRow, -1};
    if (row == m_listRow)
        return {row, ListHead, -1};
    if (row <= m_listRow + m_listCount)
        return {m_listRow, ListItem, row - m_listRow - 1};
    if (row == m_listRow + m_listCount + 1)
        return {m_listRow, ListFoot, -1};
    return {row - m_listCount - 1, SectionRow, -1};
}

void SectionRowsModel::openList(int row)
{
    // A section number serves as a spliced row here, which holds only while no list is open. The
    // range covers m_listCount items plus the foot.
    beginInsertRows({}, row + 1, row + 1 + m_listCount);
    m_listRow = row;
    endInsertRows();
    // The section's row stays but turns from SectionRow into ListHead, which the insertion alone
    // doesn't tell a view.
    Q_EMIT dataChanged(index(row), index(row), {kKindRole});
}

void SectionRowsModel::closeList()
{
    // Kept aside because m_listRow is cleared before the row's changed kind is announced.
    const int row = m_listRow;
    beginRemoveRows({}, row + 1, row + 1 + m_listCount);
    m_listRow = -1;
    endRemoveRows();
    Q_EMIT dataChanged(index(row), index(row), {kKindRole});
}

void SectionRowsModel::noteChangeFrom(bool list)
{
    if (m_listChangedLast == list)
        return;
    // Handlers call this before they begin their step, so a view knows the source by the time the
    // rows change.
    m_listChangedLast = list;
    Q_EMIT listChangedLastChanged();
}

void SectionRowsModel::connectSections()
{
    // Drops just the handles stored here, so the list's connections survive even if both sources
    // are the same object.
    for (const QMetaObject::Connection &c : std::as_const(m_sectionConnections))
        disconnect(c);
    m_sectionConnections.clear();
    if (!m_sections)
        return;
    QAbstractItemModel *s = m_sections;
    // After any change of the sections, the list follows the row that now opens it.
    const auto followList = [this] {
        int wanted = -1;
        for (int row = 0; row < m_sectionCount && wanted < 0; ++row) {
            if (opensList(row))
                wanted = row;
        }
        if (wanted == m_listRow)
            return;
        // Closing comes first, as openList counts on no list being open. Both are complete steps
        // of their own, so this runs only after the source's step has ended.
        if (m_listRow >= 0)
            closeList();
        if (wanted >= 0)
            openList(wanted);
    };
    m_sectionConnections = {
        connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    noteChangeFrom(false);
                    // A section inserted right behind the list's section lands after the foot:
                    // with the list at section 1 and 3 items, inserting at 2 begins at row 6.
                    beginInsertRows({}, startOf(first), startOf(first) + last - first);
                }),
        connect(s, &QAbstractItemModel::rowsInserted, this,
                [this, followList](const QModelIndex &, int first, int last) {
                    m_sectionCount += last - first + 1;
                    // Sections inserted at or before the list's row push it down. This has to be
                    // done before endInsertRows, when rowCount must already give the new total.
                    if (m_listRow >= first)
                        m_listRow += last - first + 1;
                    endInsertRows();
                    followList();
                }),
        connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    noteChangeFrom(false);
                    // Ending just before the next section's start takes the list out along with
                    // its section: removing section 1 with 3 items removes rows 1 to 5.
                    beginRemoveRows({}, startOf(first), startOf(last + 1) - 1);
                }),
        connect(s, &QAbstractItemModel::rowsRemoved, this,
                [this, followList](const QModelIndex &, int first, int last) {
                    m_sectionCount -= last - first + 1;
                    // If the list's section itself went, its items and foot left in the same step,
                    // so the list counts as closed until followList finds another section.
                    if (m_listRow >= first && m_listRow <= last)
                        m_listRow = -1;
                    else if (m_listRow > last)
                        m_listRow -= last - first + 1;
                    endRemoveRows();
                    followList();
                }),
        connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this,
                [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                    // The list moves with its section, in the same step.
                    noteChangeFrom(false);
                    beginMoveRows({}, startOf(start), startOf(end + 1) - 1, {}, startOf(destination));
                }),
        connect(s, &QAbstractItemModel::rowsMoved, this,
                [this, followList](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                    const int n = end - start + 1;
                    // The destination is counted before the move, so a move downwards loses the n
                    // rows that left from above it. Moving section 1 to destination 3 puts it at
                    // 2. The other branches shift a list section that the moved block passed over.
                    if (m_listRow >= start && m_listRow <= end)
                        m_listRow += (destination > end ? destination - n : destination) - start;
                    else if (destination > end && m_listRow > end && m_listRow < destination)
                        m_listRow -= n;
                    else if (destination < start && m_listRow >= destination && m_listRow < start)
                        m_listRow += n;
                    endMoveRows();
                    followList();
                }),
        connect(s, &QAbstractItemModel::dataChanged, this,
                [this, followList](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                    noteChangeFrom(false);
                    // A changed id or pairing can open or close the list, so this runs before the
                    // changed rows are translated to spliced positions.
                    followList();
                    // An empty role list stays empty, which in Qt means that all roles may have
                    // changed.
                    QList<int> mapped;
                    for (const int role : roles)
                        mapped.append(role + kSectionRoleOffset);
                    // A list's rows carry their section's roles too.
                    Q_EMIT dataChanged(index(startOf(topLeft.row())), index(startOf(bottomRight.row() + 1) - 1),
                                       mapped);
                }),
        connect(s, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
        connect(s, &QAbstractItemModel::modelReset, this,
                [this] {
                    rebuild();
                    endResetModel();
                }),
        connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); }),
        connect(s, &QAbstractItemModel::layoutChanged, this,
                [this] {
                    // A layout change may reorder the sections in any way, so it is treated like a
                    // reset and the list's row is searched again.
                    rebuild();
                    endResetModel();
                }),
    };
}

void SectionRowsModel::connectList()
{
    for (const QMetaObject::Connection &c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    if (!m_list)
        return;
    QAbstractItemModel *l = m_list;
    // A list that starts over leaves row by row and comes back row by row, so
    // the sections around it keep their delegates and what the student set in them.
    const auto takeOut = [this] {
        noteChangeFrom(true);
        if (m_listRow >= 0 && m_listCount > 0) {
            beginRemoveRows({}, listStart(), listStart() + m_listCount - 1);
            m_listCount = 0;
            endRemoveRows();
        }
        // Needed for a list that isn't shown too, so that no old length remains while the source
        // starts over.
        m_listCount = 0;
    };
    const auto putBack = [this] {
        // The length is read only now, when the source has its new rows. The foot stayed in place
        // meanwhile, so the items go back in between head and foot.
        const int count = m_list ? m_list->rowCount() : 0;
        if (m_listRow >= 0 && count > 0) {
            beginInsertRows({}, listStart(), listStart() + count - 1);
            m_listCount = count;
            endInsertRows();
        }
        m_listCount = count;
    };
    m_listConnections = {
        connect(l, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    noteChangeFrom(true);
                    // With no open list there are no spliced rows to announce. The length is still
                    // tracked in the next handler, so a later openList inserts the right number.
                    if (m_listRow >= 0)
                        beginInsertRows({}, listStart() + first, listStart() + last);
                }),
        connect(l, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    m_listCount += last - first + 1;
                    if (m_listRow >= 0)
                        endInsertRows();
                }),
        connect(l, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    noteChangeFrom(true);
                    if (m_listRow >= 0)
                        beginRemoveRows({}, listStart() + first, listStart() + last);
                }),
        connect(l, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    m_listCount -= last - first + 1;
                    if (m_listRow >= 0)
                        endRemoveRows();
                }),
        connect(l, &QAbstractItemModel::rowsAboutToBeMoved, this,
                [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                    noteChangeFrom(true);
                    if (m_listRow >= 0)
                        beginMoveRows({}, listStart() + start, listStart() + end, {}, listStart() + destination);
                }),
        connect(l, &QAbstractItemModel::rowsMoved, this,
                [this] {
                    if (m_listRow >= 0)
                        endMoveRows();
                }),
        connect(l, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                    if (m_listRow >= 0)
                        Q_EMIT dataChanged(index(listStart() + topLeft.row()), index(listStart() + bottomRight.row()),
                                           roles);
                }),
        connect(l, &QAbstractItemModel::modelAboutToBeReset, this, takeOut),
        connect(l, &QAbstractItemModel::modelReset, this, putBack),
        connect(l, &QAbstractItemModel::layoutAboutToBeChanged, this, takeOut),
        connect(l, &QAbstractItemModel::layoutChanged, this, putBack),
    };
}
