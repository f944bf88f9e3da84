#include "services/IdleCollector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// An engine with one object that only the engine holds: a collection deletes it.
struct Garbage {
    QJSEngine engine;
    QPointer<QObject> object = new QObject;
    Garbage() { engine.newQObject(object.data()); }
};

// With no script running, nothing but the collector collects here.
TEST(IdleCollector, CollectsOnlyOnceInputHasPausedAndNoFrameIsDrawn)
{
    Garbage garbage;
    new IdleCollector(garbage.engine, 400ms);
    QWindow window;

    // No input: the engine is left alone.
    QTest::qWait(800);
    ASSERT_FALSE(garbage.object.isNull());

    // Keys come, each sooner than the pause; then frames, on past the pause.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&window, Qt::Key_A);
        QTest::qWait(50);
        ASSERT_FALSE(garbage.object.isNull()) << "collected while typing, key " << i;
    }
    for (int i = 0; i < 30; ++i) {
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &frame);
        QTest::qWait(20);
        ASSERT_FALSE(garbage.object.isNull()) << "collected while frames were drawn, frame " << i;
    }

    // The frames stop: it goes.
    QTRY_VERIFY_WITH_TIMEOUT(garbage.object.isNull(), 2000);
}

// An animation that never ends (a sync's spinner) holds the collection off for a while only.
TEST(IdleCollector, EndlessFramesDelayTheCollectionButDoNotStopIt)
{
    Garbage garbage;
    new IdleCollector(garbage.engine, 100ms);
    QWindow window;
    QTest::keyClick(&window, Qt::Key_A);
    QElapsedTimer clock;
    clock.start();
    while (!garbage.object.isNull() && clock.elapsed() < 6000) {
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &frame);
        QTest::qWait(30);
    }
    EXPECT_TRUE(garbage.object.isNull());
}

} // namespace
