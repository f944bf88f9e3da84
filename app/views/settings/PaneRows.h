#pragma once

#include "views/RowList.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of the settings panes' lists, one type per kind of row, each with
// only the fields its delegate shows. Colours are "#RRGGBB", or empty for the
// system's own. Every field has a default, so a row written with designated
// initializers names only what it shows.

// A theme tile of Appearance: the preset, the page, accent and card colours
// it previews, its tooltip, and whether it is the theme in use.
struct ThemeTileRow {
    QString key{};
    QString title{};
    QString color{};
    QString accent{};
    QString card{};
    QString help{};
    bool selected = false;
    bool operator==(const ThemeTileRow &) const = default;
};

// A colour swatch of Appearance (an accent or a page colour); the one with
// an empty key and colour stands for the system's colour.
struct SwatchRow {
    QString key{};
    QString title{};
    QString color{};
    QString help{};
    bool selected = false;
    bool operator==(const SwatchRow &) const = default;
};

// A sidebar toggle of Appearance: the screen, its title and symbol, and whether it shows.
struct ToggleRow {
    QString key{};
    QString title{};
    QString symbol{};
    bool selected = false;
    bool operator==(const ToggleRow &) const = default;
};

// A page whose sections Appearance customises.
struct PageChoiceRow {
    QString key{};
    QString title{};
    bool operator==(const PageChoiceRow &) const = default;
};

// A line of Privacy's storage list: the folder it reveals (empty when there
// is none to show), its title, where and how large, and its symbol.
struct StorageRow {
    QString key{};
    QString title{};
    QString detail{};
    QString symbol{};
    bool operator==(const StorageRow &) const = default;
};

// A chat of the Chats pane's clean-up preview: its id, title and date.
struct ChatPreviewRow {
    QString key{};
    QString title{};
    QString detail{};
    bool operator==(const ChatPreviewRow &) const = default;
};

// An option of a pane's picker: what it lists and the value it stands for (a
// setting's number or enum value); `key` names it where a test looks it up.
struct OptionRow {
    QString key{};
    QString label{};
    int value = 0;
    bool operator==(const OptionRow &) const = default;
};

class ThemeTileList : public RowList<ThemeTileRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, ColorRole, AccentRole, CardRole, HelpRole, SelectedRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const ThemeTileRow &row, int role) const override;
};

class SwatchList : public RowList<SwatchRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, ColorRole, HelpRole, SelectedRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const SwatchRow &row, int role) const override;
};

class ToggleList : public RowList<ToggleRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, SymbolRole, SelectedRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const ToggleRow &row, int role) const override;
};

class PageChoiceList : public RowList<PageChoiceRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const PageChoiceRow &row, int role) const override;
};

class StorageList : public RowList<StorageRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, DetailRole, SymbolRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const StorageRow &row, int role) const override;
};

class ChatPreviewList : public RowList<ChatPreviewRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, DetailRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const ChatPreviewRow &row, int role) const override;
};

// A picker's options, fixed when the pane's model is made.
class OptionList : public RowList<OptionRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, ValueRole };
    Q_ENUM(Role)
    explicit OptionList(const QList<OptionRow> &options, QObject *parent = nullptr);
    QHash<int, QByteArray> roleNames() const override;
    // The row of the option that stands for `value`; -1 when none does.
    Q_INVOKABLE int indexOf(int value) const;

protected:
    QVariant value(const OptionRow &row, int role) const override;
};
