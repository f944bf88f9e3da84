/*
 * Words the answer for each letter grade and serves the results as a flat list model. row() turns
 * one computed requirement into display text, using outcomeText() for the sentence, and setRows()
 * decides how views hear of a new list. The texts are finished before they are stored, so data()
 * only looks them up.
 */
#include "views/course/RequirementRowsModel.h"

#include "util/CFormat.h"

QString RequirementRowsModel::outcomeText(const GradeMath::Requirement::Outcome &outcome, double possible)
{
    using Kind = GradeMath::Requirement::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::secured:
        return QStringLiteral("Safe, even with a 0");
    case Kind::needs:
        // The value is in points here: 45.5 of 50 reads "Need 45.5 / 50  (91%)". Possible must be
        // above 0 for the division; WhatDoINeedModel passes either an assignment worth more than 0
        // or at least 1 custom point.
        return QStringLiteral("Need ") + NumberFormat::trimmed(outcome.value) + QStringLiteral(" / ")
            + NumberFormat::trimmed(possible) + QStringLiteral("  (")
            + CFormat::format("%.0f", outcome.value / possible * 100) + QStringLiteral("%)");
    case Kind::outOfReach:
        // For this kind the value is an average in percent, not points.
        return QStringLiteral("Out of reach on this one. A perfect score gets you ")
            + NumberFormat::asPercent(outcome.value);
    }
    return {};
}

RequirementRowsModel::Row RequirementRowsModel::row(const GradeMath::Requirement &requirement, double possible)
{
    using Kind = GradeMath::Requirement::Outcome::Kind;
    Row row;
    row.letter = CVRGrading::toString(requirement.letter);
    row.cutoff = CFormat::format("%.0f", requirement.cutoff) + QStringLiteral("%+");
    switch (requirement.outcome.kind) {
    case Kind::needs:
        row.outcome = Outcome::Needs;
        break;
    case Kind::outOfReach:
        row.outcome = Outcome::OutOfReach;
        break;
    case Kind::secured:
        row.outcome = Outcome::Secured;
        break;
    }
    row.text = outcomeText(requirement.outcome, possible);
    return row;
}

void RequirementRowsModel::setRows(const QList<Row> &rows)
{
    if (rows == m_rows)
        return;
    // Rows are matched by letter and position. With the same letters in the same order, views keep
    // their delegates and only reread the cells.
    bool sameLetters = rows.size() == m_rows.size();
    for (qsizetype i = 0; sameLetters && i < rows.size(); ++i)
        sameLetters = rows[i].letter == m_rows[i].letter;
    if (!sameLetters) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    m_rows = rows;
    // The list is not empty here, as two empty lists are equal and returned above, so both indexes
    // are valid. Naming no roles marks all of them as changed.
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int RequirementRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RequirementRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case LetterRole:
        return row.letter;
    case CutoffRole:
        return row.cutoff;
    case OutcomeRole:
        return QVariant::fromValue(row.outcome);
    case TextRole:
    case Qt::DisplayRole:
        return row.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> RequirementRowsModel::roleNames() const
{
    return {{LetterRole, "letter"}, {CutoffRole, "cutoff"}, {OutcomeRole, "outcome"}, {TextRole, "text"}};
}
