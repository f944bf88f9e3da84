/*
 * Feeds release notes to QML as a flat list, straight from WhatsNew::items(), so no copy is kept
 * and no row change is ever signalled. The settings pointer is the only state; closed() needs it
 * to record the release as seen.
 */
#include "WhatsNewModel.h"

#include "views/menu/MenuCommands.h"
#include "views/whatsnew/WhatsNew.h"

WhatsNewModel::WhatsNewModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void WhatsNewModel::setSettings(Settings *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    Q_EMIT settingsChanged();
}

QString WhatsNewModel::title() const
{
    return QStringLiteral("What's new in Brevant ") + WhatsNew::currentVersion();
}

QString WhatsNewModel::subtitle() const
{
    return QStringLiteral("Everything from the website, now on your computer.");
}

QString WhatsNewModel::privacyAddress() const
{
    return MenuCommands::privacyAddress();
}

void WhatsNewModel::closed()
{
    // Without settings nothing is recorded, and the release still counts as unread.
    if (m_settings)
        WhatsNew::markSeen(*m_settings);
}

int WhatsNewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(WhatsNew::items().size());
}

QVariant WhatsNewModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, or one from another model, before its row subscripts the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WhatsNew::Item &item = WhatsNew::items()[index.row()];
    switch (role) {
    case SymbolRole: return item.symbol;
    case TintRole: return QVariant::fromValue(item.tint);
    case TitleRole: return item.title;
    case TextRole: return item.text;
    default: return {};
    }
}

QHash<int, QByteArray> WhatsNewModel::roleNames() const
{
    return {{SymbolRole, "symbol"}, {TintRole, "tint"}, {TitleRole, "title"}, {TextRole, "text"}};
}
