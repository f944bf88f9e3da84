#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The three spring animations every animated change of the main window uses.
// A spring is given as its response (the period of the undamped oscillation,
// seconds) and damping fraction (1 = critically damped, below 1 overshoots).
// QML animations take a duration and an easing curve, so each spring is also
// offered as the time it takes to settle and a curve that follows its motion.
// Where a change may be retargeted mid-flight (a goal picked twice in a row),
// a SpringAnimation keeps the velocity: `quickStiffness` and `quickDamping` are
// the quick spring in its terms.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int standard READ standardDuration CONSTANT)
    Q_PROPERTY(int quick READ quickDuration CONSTANT)
    Q_PROPERTY(int gentle READ gentleDuration CONSTANT)
    Q_PROPERTY(QEasingCurve standardEasing READ standardEasing CONSTANT)
    Q_PROPERTY(QEasingCurve quickEasing READ quickEasing CONSTANT)
    Q_PROPERTY(QEasingCurve gentleEasing READ gentleEasing CONSTANT)
    Q_PROPERTY(double quickStiffness READ quickStiffness CONSTANT)
    Q_PROPERTY(double quickDamping READ quickDamping CONSTANT)
public:
    struct Spring {
        double response = 0;
        double dampingFraction = 0;
        double blendDuration = 0;

        // How far from 0 towards 1 the spring has moved after `seconds` (may overshoot 1).
        double position(double seconds) const;
        // Milliseconds until the spring stays within 0.1 % of its target.
        int settleMs() const;
        // SpringAnimation's `spring` and `damping` (mass 1) for this spring. That
        // animation steps every 16 ms, adding `spring` × distance − `damping` ×
        // velocity to the velocity and then moving by velocity × 16 ms; these
        // values give those steps the spring's own decay and period.
        double animationStiffness() const;
        double animationDamping() const;

        bool operator==(const Spring &) const = default;
    };

    static const Spring &standardSpring();
    static const Spring &quickSpring();
    static const Spring &gentleSpring();

    explicit Motion(QObject *parent = nullptr) : QObject(parent) {}

    static int standardDuration();
    static int quickDuration();
    static int gentleDuration();
    static QEasingCurve standardEasing();
    static QEasingCurve quickEasing();
    static QEasingCurve gentleEasing();
    static double quickStiffness() { return quickSpring().animationStiffness(); }
    static double quickDamping() { return quickSpring().animationDamping(); }
};
