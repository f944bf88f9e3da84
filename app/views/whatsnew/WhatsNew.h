#pragma once

#include "design/ViewTint.h"
#include "services/Settings.h"

#include <QList>
#include <QString>

// Which release's notes the student has read: the What's New sheet opens by
// itself once per version, until its "Continue" marks the version as seen.
namespace WhatsNew {

// The release the notes describe.
QString currentVersion();

// True when the stored marker names the current release.
bool hasSeen(const Settings &settings);

void markSeen(Settings &settings);

// One row of the sheet: a symbol in its tint, a title and a sentence.
struct Item {
    QString symbol;
    ViewTint::Value tint;
    QString title;
    QString text;
};

// The release's rows in display order.
const QList<Item> &items();

} // namespace WhatsNew
