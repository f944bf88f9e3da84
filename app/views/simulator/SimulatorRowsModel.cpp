/*
 * Presents one category of a sandbox as a list and sends score edits, resets and deletions back to
 * it by row id. The rows are a copy: show takes a new sandbox or category with a full reset, and
 * sync fetches the same category again after a change. The edit methods leave the copy alone, so
 * an edit becomes visible only once the model's user calls sync. The sandbox is borrowed, and show
 * must be called with another one or null when it goes away.
 */
#include "views/simulator/SimulatorRowsModel.h"

#include "design/ViewTint.h"
#include "models/Models.h"
#include "sandbox/GradeSandbox.h"
#include "views/NumberField.h"

namespace {
// A row with points possible at or below this cannot be scored.
constexpr double kEpsilon = 1e-9;

QUuid idFrom(const QString &text)
{
    // Accepts ids without braces, the form RowIdRole gives out. Malformed text becomes the null
    // id.
    return QUuid::fromString(text);
}
} // namespace

SimulatorRowsModel::SimulatorRowsModel(QObject *parent)
    : KeyedListModel(parent)
{
}

int SimulatorRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

SimulatorRowsModel::RowState SimulatorRowsModel::state(const SandboxAssignment &row)
{
    switch (row.state()) {
    case SandboxAssignment::RowState::modified:
        return RowState::Modified;
    case SandboxAssignment::RowState::hypothetical:
        return RowState::Hypothetical;
    case SandboxAssignment::RowState::real:
        break;
    }
    return RowState::Real;
}

QString SimulatorRowsModel::subtitle(const SandboxAssignment &row)
{
    switch (state(row)) {
    case RowState::Modified:
        return QStringLiteral("Modified · Genesis has ") + row.realResult();
    case RowState::Hypothetical:
        return QStringLiteral("Hypothetical · not in Genesis");
    case RowState::Real:
        break;
    }
    return QStringLiteral("Genesis: ") + row.realResult();
}

double SimulatorRowsModel::fieldValue(const SandboxAssignment &row)
{
    // The what-if score, else the portal's: after a reset of either kind the field
    // shows the portal's score again, 0 when it has none.
    return row.effectiveEarned().value_or(0);
}

QString SimulatorRowsModel::pointsText(const SandboxAssignment &row)
{
    // 20 points read "/ 20"; 0 points read "/ —", in step with the disabled field and the missing
    // percentage.
    if (row.pointsPossible > kEpsilon)
        return QStringLiteral("/ ") + NumberFormat::trimmed(row.pointsPossible);
    return QStringLiteral("/ —");
}

QString SimulatorRowsModel::percentText(const SandboxAssignment &row)
{
    const std::optional<double> earned = row.effectiveEarned();
    // The negated comparison also catches a not-a-number value, and it keeps zero points out of
    // the division below.
    if (!(row.pointsPossible > kEpsilon) || !earned)
        return QStringLiteral("—");
    // 18 of 20 points give 0.9 × 100, so 90 percent.
    return NumberFormat::asPercent(*earned / row.pointsPossible * 100);
}

bool SimulatorRowsModel::resetEnabled(const SandboxAssignment &row)
{
    // An override equal to the portal's score has nothing to undo: with a real 18, an override of
    // 18 leaves this off and 17 turns it on. Where the portal has no score, an override counts as
    // different.
    return row.overrideEarned.has_value() && row.overrideEarned != row.realEarned;
}

QVariant SimulatorRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SandboxAssignment &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case RowIdRole:
        return row.id.toString(QUuid::WithoutBraces);
    case SubtitleRole:
        return subtitle(row);
    case StateRole:
        return QVariant::fromValue(state(row));
    case TintRole:
        switch (state(row)) {
        case RowState::Modified:
            return QVariant::fromValue(ViewTint::Orange);
        case RowState::Hypothetical:
            return QVariant::fromValue(ViewTint::Purple);
        case RowState::Real:
            return QVariant::fromValue(ViewTint::None);
        }
        // Reached only by a state outside the three above; without it, such a value would fall
        // through into the field text.
        return QVariant::fromValue(ViewTint::None);
    case FieldTextRole:
        return NumberField::show(fieldValue(row));
    case FieldEnabledRole:
        return row.pointsPossible > kEpsilon;
    case PointsTextRole:
        return pointsText(row);
    case PercentTextRole:
        return percentText(row);
    case DeletableRole:
        return row.isHypothetical();
    case ResetEnabledRole:
        return resetEnabled(row);
    case ActionTipRole:
        return actionTip(row);
    default:
        return {};
    }
}

QString SimulatorRowsModel::actionTip(const SandboxAssignment &row)
{
    return row.isHypothetical() ? QStringLiteral("Delete this hypothetical assignment")
                                : QStringLiteral("Reset to the Genesis score");
}

QHash<int, QByteArray> SimulatorRowsModel::roleNames() const
{
    return {
        {RowIdRole, "rowId"},
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {StateRole, "rowState"},
        {TintRole, "tint"},
        {FieldTextRole, "fieldText"},
        {FieldEnabledRole, "fieldEnabled"},
        {PointsTextRole, "pointsText"},
        {PercentTextRole, "percentText"},
        {DeletableRole, "deletable"},
        {ResetEnabledRole, "resetEnabled"},
        {ActionTipRole, "actionTip"},
    };
}

void SimulatorRowsModel::show(GradeSandbox *sandbox, const QString &category)
{
    // Taken before the rows are replaced, so countChanged is raised only when their number really
    // differs.
    const int before = count();
    beginResetModel();
    m_sandbox = sandbox;
    m_category = category;
    // A null sandbox is allowed and gives an empty list.
    m_rows = sandbox ? sandbox->rowsIn(category) : QList<SandboxAssignment>();
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void SimulatorRowsModel::sync()
{
    // Needs the sandbox of the last show to be alive still, as the pointer is not owned.
    update(m_sandbox ? m_sandbox->rowsIn(m_category) : QList<SandboxAssignment>());
}

qsizetype SimulatorRowsModel::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id)
            return i;
    }
    return -1;
}

void SimulatorRowsModel::update(const QList<SandboxAssignment> &rows)
{
    // The id is the key, so a row whose score or title changed is still recognised as the same
    // row.
    if (replaceRows(m_rows, rows, [](const SandboxAssignment &row) { return row.id; }))
        Q_EMIT countChanged();
}

bool SimulatorRowsModel::setScore(const QString &rowId, const QString &text)
{
    const qsizetype at = indexOf(idFrom(rowId));
    // An id that is no longer listed, such as one from before a rebuild, is refused.
    if (!m_sandbox || at < 0)
        return false;
    const SandboxAssignment &row = m_rows.at(at);
    const std::optional<double> value = NumberField::read(text);
    // Refuses unreadable text, rows without points and the score already shown: with 18 in the
    // field, "18" returns false and creates no override, while "19" goes on to the sandbox.
    if (!value || !(row.pointsPossible > kEpsilon) || *value == fieldValue(row))
        return false;
    m_sandbox->setOverride(row.id, *value);
    return true;
}

void SimulatorRowsModel::reset(const QString &rowId)
{
    // The id is not looked up in the rows here; the sandbox gets it as parsed.
    if (m_sandbox)
        m_sandbox->reset(idFrom(rowId));
}

void SimulatorRowsModel::remove(const QString &rowId)
{
    if (m_sandbox)
        m_sandbox->remove(idFrom(rowId));
}
