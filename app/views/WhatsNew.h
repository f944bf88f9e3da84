#pragma once

#include <QString>

// Which release's notes the student has read: the What's New sheet opens by
// itself once per version, until its "Continue" marks the version as seen.
namespace WhatsNew {

// The release the notes describe.
QString currentVersion();

// True when the stored marker names the current release.
bool hasSeen();

void markSeen();

} // namespace WhatsNew
