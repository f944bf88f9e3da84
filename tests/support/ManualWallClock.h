#pragma once

#include "settings/Profile.h"

#include <QDateTime>

#include <memory>

// A wall clock a test sets and moves by hand. Its source stays valid while the
// clock lives, so a profile built on it follows every later move.
class ManualWallClock
{
public:
    explicit ManualWallClock(QDateTime now = QDateTime::currentDateTime())
        : m_now(std::make_shared<QDateTime>(std::move(now)))
    {
    }

    QDateTime now() const { return *m_now; }
    void set(const QDateTime &now) { *m_now = now; }
    void advance(qint64 seconds) { *m_now = m_now->addSecs(seconds); }

    Profile::NowSource source() const
    {
        return [now = m_now] { return *now; };
    }

private:
    std::shared_ptr<QDateTime> m_now;
};
