#pragma once

#include "design/ViewTint.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of a course page's assignment table, every cell already worded and
// coloured. Colours are tints (Tint.Green, Tint.Red, ...) that the view looks
// up in BrevantColors.tints; SecondaryLabel where nothing stands out.
class CourseAssignmentRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CourseAssignmentsModel")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DueRole,
        DuePastRole,
        TitleRole,
        CategoryRole,
        HasDetailsRole,
        DetailsRole,
        DetailsSymbolRole,
        ExpandedRole,
        ScoreRole,
        ScoreMutedRole,
        GradeRole,
        GradeTintRole,
        ImpactRole,
        ImpactTintRole,
        ImpactHelpRole,
        StatusLabelRole,
        StatusSymbolRole,
        StatusTintRole,
    };

    struct Row {
        QString id;
        QString due;
        bool duePast = false;
        QString title;
        QString category;
        QString details;
        bool expanded = false;
        QString score;
        bool scoreMuted = false;
        QString grade;
        ViewTint::Value gradeTint = ViewTint::SecondaryLabel;
        QString impact;
        ViewTint::Value impactTint = ViewTint::SecondaryLabel;
        QString impactHelp;
        QString statusLabel;
        QString statusSymbol;
        ViewTint::Value statusTint = ViewTint::SecondaryLabel;
        bool operator==(const Row &) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    const QList<Row> &rows() const { return m_rows; }
    // Replaces the rows without a reset: rows that show the same at both ends
    // stay (whatever their ids), only the changed cells are announced and only
    // the surplus or shortfall leaves or enters, so the rows in view and the
    // scrolling stay put.
    void setRows(QList<Row> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
