#include "design/Motion.h"

#include <cmath>
#include <numbers>

double Motion::Spring::position(double seconds) const
{
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = dampingFraction;
    if (zeta >= 1.0) {
        // Critically damped: no overshoot.
        return 1.0 - std::exp(-omega * seconds) * (1.0 + omega * seconds);
    }
    const double damped = omega * std::sqrt(1.0 - zeta * zeta);
    return 1.0
        - std::exp(-zeta * omega * seconds) * (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}

int Motion::Spring::settleMs() const
{
    // Walk back from well past any of our springs' settling to the last moment
    // the motion was still outside the band.
    for (int ms = 3000; ms > 0; --ms) {
        if (std::abs(1.0 - position(ms / 1000.0)) >= 0.001)
            return ms + 1;
    }
    return 1;
}

namespace {

// How often QML's SpringAnimation steps its velocity, in seconds.
constexpr double kSpringStep = 0.016;

} // namespace

// One 16 ms step of SpringAnimation maps (distance, velocity) linearly; its
// determinant is 1 − damping and its trace 2 − damping − spring × 16 ms. Taking
// both from the spring's exact motion over one step gives the same decay and
// period (and so the same overshoot) as the spring itself.
double Motion::Spring::animationDamping() const
{
    const double omega = 2 * std::numbers::pi / response;
    return 1.0 - std::exp(-2 * dampingFraction * omega * kSpringStep);
}

double Motion::Spring::animationStiffness() const
{
    const double omega = 2 * std::numbers::pi / response;
    const double decay = std::exp(-dampingFraction * omega * kSpringStep);
    const double trace = dampingFraction >= 1.0
        ? 2 * decay
        : 2 * decay * std::cos(omega * std::sqrt(1.0 - dampingFraction * dampingFraction) * kSpringStep);
    const double determinant = 1.0 - animationDamping();
    return (1.0 + determinant - trace) / kSpringStep;
}

const Motion::Spring &Motion::standardSpring()
{
    static const Spring spring{0.3, 0.79, 0};
    return spring;
}

const Motion::Spring &Motion::quickSpring()
{
    static const Spring spring{0.2, 0.85, 0};
    return spring;
}

const Motion::Spring &Motion::gentleSpring()
{
    static const Spring spring{0.35, 1.0, 0};
    return spring;
}

int Motion::standardDuration()
{
    static const int ms = standardSpring().settleMs();
    return ms;
}

int Motion::quickDuration()
{
    static const int ms = quickSpring().settleMs();
    return ms;
}

int Motion::gentleDuration()
{
    static const int ms = gentleSpring().settleMs();
    return ms;
}

namespace {

// QEasingCurve takes a plain function of progress (0 to 1 over the duration).
template<const Motion::Spring &(*spring)(), int (*duration)()>
qreal follow(qreal progress)
{
    if (progress >= 1.0)
        return 1.0;
    return spring().position(progress * duration() / 1000.0);
}

QEasingCurve curve(QEasingCurve::EasingFunction function)
{
    QEasingCurve easing;
    easing.setCustomType(function);
    return easing;
}

} // namespace

QEasingCurve Motion::standardEasing()
{
    return curve(&follow<&Motion::standardSpring, &Motion::standardDuration>);
}

QEasingCurve Motion::quickEasing()
{
    return curve(&follow<&Motion::quickSpring, &Motion::quickDuration>);
}

QEasingCurve Motion::gentleEasing()
{
    return curve(&follow<&Motion::gentleSpring, &Motion::gentleDuration>);
}
