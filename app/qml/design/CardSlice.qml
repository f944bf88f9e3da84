import QtQuick
import Brevant

// One horizontal slice of the card surface, for a card whose rows are the
// delegates of a list: the first slice has the card's upper corners, the last
// its lower corners and shadow, one between only its sides. Slices stacked
// without a gap draw one card.
Item {
    id: slice
    property bool first: false
    property bool last: false
    // How far the surface runs on past a cut edge, out of sight: past its corners.
    readonly property real overhang: 24

    // The shadow reaches 2 beyond the sides and 4 below the card.
    Item {
        x: -2
        width: slice.width + 4
        height: slice.height + (slice.last ? 4 : 0)
        clip: true

        CardChrome {
            x: 2
            y: slice.first ? 0 : -slice.overhang
            width: slice.width
            height: slice.height + (slice.first ? 0 : slice.overhang) + (slice.last ? 0 : slice.overhang)
        }
    }
}
