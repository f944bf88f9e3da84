#pragma once

#include "design/StatusBadgeValues.h"
#include "design/ViewTint.h"
#include "views/RowList.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One key figure of the Dashboard.
struct StatTileRow {
    QString symbol;
    QString caption;
    QString value;
    ViewTint::Value tint = ViewTint::Gray;
    bool compact = false;
    QString help; // empty: no tooltip
    bool operator==(const StatTileRow &) const = default;
};

class StatTileList : public RowList<StatTileRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { SymbolRole = Qt::UserRole + 1, CaptionRole, ValueRole, TintRole, CompactRole, HelpRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const StatTileRow &row, int role) const override;
};

// One course of the "Current courses" card.
struct CourseLineRow {
    QString name;
    QString symbol;
    ViewTint::Value tint = ViewTint::Gray;
    bool weighted = false;     // shows the "HNS" badge
    QString letter;            // empty without an average
    QString average;           // "92.2%" or "—"
    std::optional<double> change;
    QString copyText;          // what Copy Average puts on the clipboard; empty without a grade
    bool divider = false;
    bool operator==(const CourseLineRow &) const = default;
};

class CourseLineList : public RowList<CourseLineRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        SymbolRole,
        TintRole,
        WeightedRole,
        LetterRole,
        AverageRole,
        ChangeRole,
        HelpRole,
        CopyTextRole,
        DividerRole
    };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const CourseLineRow &row, int role) const override;
};

// One assignment of the "Recent assignments" card.
struct RecentAssignmentRow {
    QString title;
    QString detail; // course · result
    BrevantStatus status;
    QString copyText; // title — result
    bool divider = false;
    bool operator==(const RecentAssignmentRow &) const = default;
};

class RecentAssignmentList : public RowList<RecentAssignmentRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        DetailRole,
        StatusRole,
        CopyTextRole,
        DividerRole
    };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const RecentAssignmentRow &row, int role) const override;
};
