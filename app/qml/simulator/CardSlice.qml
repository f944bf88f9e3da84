import QtQuick
import Brevant

// One horizontal slice of a card surface, for a card whose parts are separate
// items of a list: the header, each row and the footer draw their own slice.
// An open edge runs on into the next slice, with no rounded corners, border or
// shadow there.
Item {
    id: slice
    property bool openTop: false
    property bool openBottom: false
    // Past the ends of a slice, far enough that a rounded end stays out of sight.
    readonly property real overrun: 24

    // The shadow reaches a few points past the surface; only an open edge is cut.
    Item {
        x: -4
        y: slice.openTop ? 0 : -4
        width: slice.width + 8
        height: slice.height + (slice.openTop ? 0 : 4) + (slice.openBottom ? 0 : 6)
        clip: slice.openTop || slice.openBottom

        CardChrome {
            x: 4
            y: (slice.openTop ? -slice.overrun : 4)
            width: slice.width
            height: slice.height + (slice.openTop ? slice.overrun : 0) + (slice.openBottom ? slice.overrun : 0)
        }
    }
}
