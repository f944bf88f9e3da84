import QtQuick
import Brevant

// One horizontal slice of a card drawn in pieces, for a card whose rows are
// the delegates of a list. The first slice has the card's rounded top, the
// last its rounded bottom and the shadow below it, a slice between them only
// the card's straight sides; stacked without gaps they read as one card. The slices
// between are plain rectangles, which every renderer fills without first
// painting a rounded shape into a picture of the slice's size.
Item {
    id: slice
    // Which end of the card the slice holds; neither for a slice between them.
    property bool first: false
    property bool last: false
    readonly property color border: Qt.rgba(BrevantColors.separator.r, BrevantColors.separator.g,
                                            BrevantColors.separator.b, BrevantColors.separator.a * 0.4)

    // An end: the card's own surface, reaching past the cut so that its
    // rounded corners fall outside, clipped to the slice and its shadow. Only
    // the first and last rows of a list have one, so it is built only there.
    Loader {
        active: slice.first || slice.last
        x: -2
        width: slice.width + 4
        height: slice.height + (slice.last ? 4 : 0)
        clip: true
        sourceComponent: Item {
            CardChrome {
                readonly property real reach: radius + 4
                x: 2
                y: slice.first ? 0 : -reach
                width: slice.width
                height: slice.height + (slice.first ? 0 : reach) + (slice.last ? 0 : reach)
            }
        }
    }

    // Between the ends, as the card draws its sides: the two faint layers of
    // the shadow reaching out past the edge, the hairline border on them, and
    // the surface inside the border, painted in that order. Each layer is one
    // rectangle whose border draws both sides, as many pixels wide as the
    // layer's strip on each side. The rectangles reach past the slice at the
    // top and bottom, where the slice cuts them off, so only their sides show
    // and each pixel is painted by the same layers as a strip per side would
    // paint it, also while a page fades. Three rectangles rather than a strip
    // per side, as a list builds a slice per row and the renderer goes over
    // every item of it each frame. They reach `cutReach` further than their
    // border's width: on a scaled screen a row's edge falls between device
    // pixels and a GPU rounds the clip to whole ones, so a border ending right
    // at the cut showed as a line across the card at such rows.
    Item {
        id: sides
        readonly property real cutReach: 2
        visible: !slice.first && !slice.last
        x: -2
        width: slice.width + 4
        height: slice.height
        clip: true
        Rectangle {
            y: -3 - sides.cutReach
            width: parent.width
            height: parent.height + 2 * (3 + sides.cutReach)
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(0, 0, 0, 0.02)
        }
        Rectangle {
            x: 1
            y: -2 - sides.cutReach
            width: parent.width - 2
            height: parent.height + 2 * (2 + sides.cutReach)
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(0, 0, 0, 0.03)
        }
        Rectangle {
            x: 2
            y: -1 - sides.cutReach
            width: slice.width
            height: parent.height + 2 * (1 + sides.cutReach)
            color: BrevantColors.card
            border.width: 1
            border.color: slice.border
        }
    }
}
