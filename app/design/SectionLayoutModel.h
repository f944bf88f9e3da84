#pragma once

#include "design/SectionEntriesModel.h"
#include "design/SectionLayout.h"
#include "services/Settings.h"
#include "views/KeyedListModel.h"

#include <QPointer>

#include <QtQml/qqmlregistration.h>

// One page's customisable sections for QML, bound live to the two layout
// settings: the visible rows for the page's section stack (one row per item,
// keyed by its first section so that hiding, showing and moving animate rows
// in place rather than rebuilding them), and the editor's entries with the
// operations that rewrite the settings.
class SectionLayoutModel : public KeyedListModel<QList<SectionLayout::Section>>
{
    Q_OBJECT
    QML_ELEMENT
    // "today", "dashboard" or "course"; anything else shows no sections.
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    // Where the layout choices are stored; none shows the default layout.
    Q_PROPERTY(Settings *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    // "Customize Dashboard", ...
    Q_PROPERTY(QString heading READ heading NOTIFY pageChanged)
    // Every section of the page in order, hidden ones included, for the editor.
    Q_PROPERTY(SectionEntriesModel *entries READ entries CONSTANT)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // notSavedMessage while the settings file lacks the latest hidden sections or
    // section order, else empty.
    Q_PROPERTY(QString unsavedMessage READ unsavedMessage NOTIFY unsavedMessageChanged)
public:
    enum Role { SectionIdRole = Qt::UserRole + 1, SecondIdRole, PairRole };

    explicit SectionLayoutModel(QObject *parent = nullptr);

    QString page() const { return m_page; }
    void setPage(const QString &page);
    Settings *settings() const { return m_settings; }
    void setSettings(Settings *settings);
    QString heading() const;
    SectionEntriesModel *entries() const { return m_entries; }
    QString unsavedMessage() const;
    static const QString notSavedMessage;

    // The editor's name of a page: "Today", "Dashboard", "Course pages".
    static QString pageName(SectionLayout::Page page);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Flips the section between shown and hidden.
    Q_INVOKABLE void toggle(const QString &id);
    // Moves the section by `delta` places (-1 up, +1 down) among all sections.
    Q_INVOKABLE void move(const QString &id, int delta);
    // Forgets this page's choices; other pages keep theirs.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void pageChanged();
    void settingsChanged();
    void countChanged();
    void unsavedMessageChanged();

private:
    QString hiddenRaw() const;
    QString orderRaw() const;
    void reload();
    void reloadEntries();

    QPointer<Settings> m_settings;
    QString m_page;
    std::optional<SectionLayout::Page> m_pageValue;
    QList<QList<SectionLayout::Section>> m_rows;
    SectionEntriesModel *m_entries;
};
