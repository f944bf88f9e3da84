import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The picker at the end of a settings row: as wide as its longest choice
// where the row has room; where the desktop's font is larger, only as wide as
// the card leaves it, its choice then elided, so the row keeps to its card.
ComboBox {
    Layout.fillWidth: true
    Layout.maximumWidth: implicitWidth
    implicitContentWidthPolicy: ComboBox.WidestText
}
