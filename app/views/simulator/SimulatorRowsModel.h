#pragma once

#include "sandbox/SandboxAssignment.h"

#include "views/KeyedListModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GradeSandbox;

// The simulator's rows of one category, one per sandbox row and keyed by its id:
// a score typed, a reset or a removal updates, inserts or removes just the rows it
// touched, so the other rows' fields keep what they show. Edits go straight into
// the sandbox; every text a row shows is made here.
class SimulatorRowsModel : public KeyedListModel<SandboxAssignment>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the simulator page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class RowState { Real, Modified, Hypothetical };
    Q_ENUM(RowState)

    enum Role {
        RowIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        StateRole,
        // The tint of the marker, background and border; None on a real row.
        TintRole,
        FieldTextRole,
        FieldEnabledRole,
        PointsTextRole,
        PercentTextRole,
        // The row's action deletes it (a made-up row) instead of resetting it.
        DeletableRole,
        ResetEnabledRole,
        // The tooltip of the row's action.
        ActionTipRole,
    };
    Q_ENUM(Role)

    explicit SimulatorRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // Starts the list afresh on `category` of `sandbox` (none: no rows).
    void show(GradeSandbox *sandbox, const QString &category);
    // Brings the rows up to date with the sandbox in place: rows that stay keep their
    // place, new ones are inserted and gone ones removed.
    void sync();

    // The score typed into a row's field. Text that is not wholly a number, or the
    // value the field already shows, changes nothing; false when nothing changed.
    Q_INVOKABLE bool setScore(const QString &rowId, const QString &text);
    // Back to the portal's score; the field then shows it (0 when the portal has none).
    Q_INVOKABLE void reset(const QString &rowId);
    // Deletes a made-up row; a portal row stays.
    Q_INVOKABLE void remove(const QString &rowId);

    // Texts of one row, as the list shows them.
    static QString subtitle(const SandboxAssignment &row);
    static double fieldValue(const SandboxAssignment &row);
    static QString pointsText(const SandboxAssignment &row);
    static QString percentText(const SandboxAssignment &row);
    static bool resetEnabled(const SandboxAssignment &row);
    static QString actionTip(const SandboxAssignment &row);
    static RowState state(const SandboxAssignment &row);

Q_SIGNALS:
    void countChanged();

private:
    qsizetype indexOf(const QUuid &id) const;
    void update(const QList<SandboxAssignment> &rows);

    QPointer<GradeSandbox> m_sandbox;
    QString m_category;
    QList<SandboxAssignment> m_rows;
};
