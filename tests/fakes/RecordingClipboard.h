#pragma once

#include "services/Clipboard.h"

#include <QStringList>

// A clipboard that keeps what was copied instead of reaching the desktop's.
class RecordingClipboard : public Clipboard
{
public:
    QStringList copied;

    void copy(const QString &text) override { copied.append(text); }
};
