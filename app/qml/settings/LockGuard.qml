import QtQuick
import Brevant

// A pane the privacy lock guards: while the lock is closed it shows the
// unlock prompt in place of the pane, so the lock's own settings, the chats
// and the key cannot be reached around it.
Loader {
    id: guard
    property Component pane
    sourceComponent: Lock.locked ? lockedView : guard.pane
    Component { id: lockedView; LockedView {} }
}
