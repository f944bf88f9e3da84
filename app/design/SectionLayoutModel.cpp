/*
 * Ties the two layout strings in Settings to two lists: this model's visible rows and the editor's
 * entries. Edits travel in a circle: toggle(), move() and reset() only write to the settings, and
 * the settings' change signals call reload(), which recomputes both lists from the strings.
 * Neither list is edited directly, so a change made elsewhere to the same settings shows up the
 * same way.
 */
#include "design/SectionLayoutModel.h"

#include "views/Rebind.h"

// The entries model is a child of this one and is never replaced, which is why its property can be
// CONSTANT.
SectionLayoutModel::SectionLayoutModel(QObject *parent)
    : KeyedListModel(parent)
    , m_entries(new SectionEntriesModel(this))
{
}

void SectionLayoutModel::setSettings(Settings *settings)
{
    // When rebind() returns false, nothing is announced or reloaded.
    if (!rebind(this, m_settings, settings, [this](Settings *settings) {
            connect(settings, &Settings::hiddenSectionsChanged, this, &SectionLayoutModel::reload);
            connect(settings, &Settings::sectionOrderChanged, this, &SectionLayoutModel::reload);
            connect(settings, &Settings::unsavedChanged, this, &SectionLayoutModel::unsavedMessageChanged);
        }))
        return;
    Q_EMIT settingsChanged();
    Q_EMIT unsavedMessageChanged();
    reload();
}

const QString SectionLayoutModel::notSavedMessage = QStringLiteral(
    "Couldn't save your section layout in Brevant's settings file, so it is lost when Brevant quits. Try again.");

QString SectionLayoutModel::unsavedMessage() const
{
    // The editor shows a layout the next start will not have; the strings are shared
    // by every page, so any page's change counts.
    const bool unsaved = m_settings && m_settings->isUnsaved({"hiddenSections", "sectionOrder"});
    return unsaved ? notSavedMessage : QString();
}

// m_settings is a QPointer and turns null when the settings object is destroyed, so it is tested
// at each use. Without settings, no section counts as hidden.
QString SectionLayoutModel::hiddenRaw() const
{
    return m_settings ? m_settings->hiddenSections() : QString();
}

QString SectionLayoutModel::orderRaw() const
{
    return m_settings ? m_settings->sectionOrder() : QString();
}

void SectionLayoutModel::setPage(const QString &page)
{
    if (page == m_page)
        return;
    m_page = page;
    // Must be set before pageChanged() goes out, since heading shares that signal and reads
    // m_pageValue. An unknown name leaves it empty, and reload() then clears both lists.
    m_pageValue = SectionLayout::pageFromString(page);
    Q_EMIT pageChanged();
    reload();
}

QString SectionLayoutModel::pageName(SectionLayout::Page page)
{
    switch (page) {
    case SectionLayout::Page::today:
        return QStringLiteral("Today");
    case SectionLayout::Page::dashboard:
        return QStringLiteral("Dashboard");
    case SectionLayout::Page::course:
        return QStringLiteral("Course pages");
    }
    return {};
}

QString SectionLayoutModel::heading() const
{
    return m_pageValue ? QStringLiteral("Customize ") + pageName(*m_pageValue) : QString();
}

int SectionLayoutModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SectionLayoutModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // at(0) below relies on SectionLayout::rows() never producing an empty row.
    const QList<SectionLayout::Section> &row = m_rows.at(index.row());
    switch (role) {
    case SectionIdRole:
        return row.at(0).id;
    case SecondIdRole:
        return row.size() > 1 ? row.at(1).id : QString();
    case PairRole:
        return row.size() > 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> SectionLayoutModel::roleNames() const
{
    return {{SectionIdRole, "sectionId"}, {SecondIdRole, "secondId"}, {PairRole, "pair"}};
}

void SectionLayoutModel::toggle(const QString &id)
{
    if (m_pageValue && m_settings)
        m_settings->setHiddenSections(SectionLayout::toggled(*m_pageValue, id, hiddenRaw()));
}

void SectionLayoutModel::move(const QString &id, int delta)
{
    if (m_pageValue && m_settings)
        m_settings->setSectionOrder(SectionLayout::moved(*m_pageValue, id, delta, orderRaw()));
}

void SectionLayoutModel::reset()
{
    if (!m_pageValue || !m_settings)
        return;
    // Both new strings are computed before either is written, because the first setter can already
    // trigger reload() through its change signal.
    const SectionLayout::Reset cleared = SectionLayout::reset(*m_pageValue, hiddenRaw(), orderRaw());
    m_settings->setHiddenSections(cleared.hidden);
    m_settings->setSectionOrder(cleared.order);
}

void SectionLayoutModel::reload()
{
    // Hiding recap on the default dashboard turns the row recap, coming into coming, courses: the
    // row keyed "recap" goes and one keyed "coming" arrives.
    const QList<QList<SectionLayout::Section>> target =
        m_pageValue ? SectionLayout::rows(*m_pageValue, hiddenRaw(), orderRaw()) : QList<QList<SectionLayout::Section>>();
    // Rows are keyed by their first section, so the view animates exactly what changed.
    if (replaceRows(m_rows, target, [](const QList<SectionLayout::Section> &row) { return row.at(0).id; }))
        Q_EMIT countChanged();
    // Runs whatever replaceRows() returned: moving a hidden section reorders the editor's entries
    // while the visible rows stay the same.
    reloadEntries();
}

// Hidden sections are kept and flagged instead of dropped, so that the editor can offer to show
// them again.
void SectionLayoutModel::reloadEntries()
{
    QList<SectionEntriesModel::Entry> entries;
    if (m_pageValue) {
        const QSet<QString> hidden = SectionLayout::hidden(hiddenRaw());
        for (const SectionLayout::Section &section : SectionLayout::arrangement(*m_pageValue, orderRaw()))
            entries.append({section, !hidden.contains(SectionLayout::key(*m_pageValue, section.id))});
    }
    m_entries->setEntries(entries);
}
