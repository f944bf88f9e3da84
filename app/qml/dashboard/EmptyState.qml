import QtQuick
import QtQuick.Layouts
import Brevant

// TEMPORARY until the kit's EmptyContent lands: a symbol, a title and a
// description, centred in the room given.
Item {
    id: empty
    property string title
    property string symbol
    property string description
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width
        spacing: 6
        SymbolIcon { Layout.alignment: Qt.AlignHCenter; name: empty.symbol; size: 30; color: BrevantColors.secondaryLabel }
        Text { Layout.alignment: Qt.AlignHCenter; text: empty.title; font.pixelSize: TextStyle.title3; font.weight: Font.DemiBold; color: BrevantColors.label }
        Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: empty.description; font.pixelSize: TextStyle.callout; color: BrevantColors.secondaryLabel }
    }
}
