#include "IdleCollector.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>

namespace {

// A frame this recent means something is still moving; the collection waits for a gap.
constexpr qint64 frameGapMs = 100;
// An animation that never stops (a sync's spinner) does not hold the collection off longer.
constexpr qint64 longestWaitMs = 2000;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

IdleCollector::IdleCollector(QJSEngine &engine, std::chrono::milliseconds pause)
    : QObject(&engine)
    , m_engine(engine)
    , m_pause(pause)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleCollector::collectWhenStill);
    QCoreApplication::instance()->installEventFilter(this);
}

bool IdleCollector::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::UpdateRequest) {
        m_sinceFrame.start();
    } else if (isInput(type)) {
        // The timer is armed once per pause, not at every event of a burst.
        m_sinceInput.start();
        if (!m_timer.isActive())
            m_timer.start(m_pause);
    }
    return false;
}

void IdleCollector::collectWhenStill()
{
    const qint64 idle = m_sinceInput.elapsed();
    const qint64 pause = m_pause.count();
    if (idle < pause) {
        m_timer.start(int(pause - idle));
        return;
    }
    if (m_sinceFrame.isValid() && m_sinceFrame.elapsed() < frameGapMs && idle < pause + longestWaitMs) {
        m_timer.start(int(frameGapMs));
        return;
    }
    m_engine.collectGarbage();
}
