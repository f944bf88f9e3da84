#pragma once

#include <QString>

// The desktop's file windows as the settings panes use them by default (the
// desktop's own file chooser where its portal runs, Qt's dialog otherwise); each
// pane takes them as replaceable seams so tests open no window.
namespace PaneFiles {

// Shows the file or folder in the file manager, selected; a path that does not
// exist shows its nearest existing folder.
void reveal(const QString &path);
// A save dialog proposing `suggestedName` in the documents folder; empty when cancelled.
QString chooseSaveFile(const QString &title, const QString &suggestedName, const QString &filter);
// An open dialog for one existing file; empty when cancelled.
QString chooseOpenFile(const QString &title, const QString &filter);

} // namespace PaneFiles
