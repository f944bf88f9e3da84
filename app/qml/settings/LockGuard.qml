import QtQuick
import Brevant

// A pane, or a row of one, that the privacy lock guards: while the lock is
// closed it shows the unlock prompt in its place, so the lock's own settings,
// the chats, the key and the reset cannot be reached around it.
Loader {
    id: guard
    property Component pane
    // What the prompt is drawn on: the page, or a card for a guarded row.
    property color background: BrevantColors.pageBackground
    sourceComponent: Lock.locked ? lockedView : guard.pane
    Component { id: lockedView; LockedView { color: guard.background } }
}
