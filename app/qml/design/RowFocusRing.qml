import QtQuick
import Brevant.Style as Style

// The focus outline of a HoverRow that the keyboard reached, the shape of its
// highlight.
Style.FocusRing {
    objectName: "rowFocusRing"
    control: null
    controlRadius: 9
}
