#pragma once

#include "design/ViewTint.h"
#include "models/Models.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The display form of a status for a StatusBadge: its label, its symbol name
// and its tint (Tint.Green), which BrevantColors.tints holds in the
// colour of the current appearance.
struct BrevantStatus {
    Q_GADGET
    QML_VALUE_TYPE(brevantStatus)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(ViewTint::Value tint MEMBER tint)
public:
    QString label;
    QString symbol;
    ViewTint::Value tint = ViewTint::SecondaryLabel;
    bool operator==(const BrevantStatus &) const = default;
};

// The badge of each assignment status, the same on every screen that lists
// assignments: Graded in green, Not yet graded in orange, Missing in red.
class StatusBadgeValues : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(BrevantStatus graded READ graded CONSTANT)
    Q_PROPERTY(BrevantStatus notGraded READ notGraded CONSTANT)
    Q_PROPERTY(BrevantStatus missing READ missing CONSTANT)

public:
    explicit StatusBadgeValues(QObject *parent = nullptr) : QObject(parent) {}

    static BrevantStatus of(AssignmentStatus status);

    static BrevantStatus graded() { return of(AssignmentStatus::graded); }
    static BrevantStatus notGraded() { return of(AssignmentStatus::notGraded); }
    static BrevantStatus missing() { return of(AssignmentStatus::missing); }
};
