#pragma once

#include "school/GradeMath.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The letter rows of the what-do-I-need answer (A to D), each worded for the
// points possible of the work asked about.
class RequirementRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by WhatDoINeedModel")
public:
    // Capitalised, so QML can name them.
    enum class Outcome { Needs, OutOfReach, Secured };
    Q_ENUM(Outcome)

    enum Role {
        LetterRole = Qt::UserRole + 1, // "A"
        CutoffRole,                    // "90%+"
        OutcomeRole,                   // Outcome
        TextRole,                      // the worded outcome
    };

    struct Row {
        QString letter;
        QString cutoff;
        Outcome outcome = Outcome::Secured;
        QString text;
        bool operator==(const Row &) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    // "Safe, even with a 0", "Need 45.5 / 50  (91%)" or "Out of reach on this
    // one. A perfect score gets you 87.7%".
    static QString outcomeText(const GradeMath::Requirement::Outcome &outcome, double possible);
    static Row row(const GradeMath::Requirement &requirement, double possible);

    const QList<Row> &rows() const { return m_rows; }
    // Replaces the rows; a list of the same letters only updates the cells.
    void setRows(const QList<Row> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
