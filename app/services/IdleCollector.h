#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QJSEngine;

// Collects the script engine's garbage while the student pauses. Left alone, the
// engine collects when an allocation finds its heap full, which is as likely to
// fall in a keystroke as anywhere; with a large student the collection takes
// longer than the key itself, so the one key it falls in stalls. Scrolling a long
// list leaves most of the garbage, and a search typed right after it used to pay
// for it. Collecting once input has paused and no frame is being drawn leaves the
// heap room for the next burst of typing or scrolling.
class IdleCollector : public QObject
{
    Q_OBJECT
public:
    // A child of the engine: it watches the application's input while the engine lives.
    explicit IdleCollector(QJSEngine &engine, std::chrono::milliseconds pause = std::chrono::milliseconds(500));

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void collectWhenStill();

    QJSEngine &m_engine;
    const std::chrono::milliseconds m_pause;
    QTimer m_timer;
    QElapsedTimer m_sinceInput;
    QElapsedTimer m_sinceFrame;
};
