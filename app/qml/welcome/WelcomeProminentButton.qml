import QtQuick
import QtQuick.Controls
import Brevant

// A filled button in the accent colour, with an optional spinner before its title.
Button {
    id: button
    property bool showsSpinner: false
    property int labelWidth: 0
    padding: 10
    font.pixelSize: TextStyle.headline
    font.weight: Font.DemiBold

    background: Rectangle {
        implicitHeight: 36
        radius: 6
        color: button.down ? Qt.darker(BrevantColors.tint, 1.15) : BrevantColors.tint
        opacity: button.enabled ? 1 : 0.45
    }
    // The spinner and title centred in the button; its one child's size is its own.
    contentItem: Item {
        implicitWidth: button.labelWidth > 0 ? button.labelWidth : childrenRect.width
        implicitHeight: childrenRect.height
        Row {
            anchors.centerIn: parent
            spacing: 6
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.showsSpinner
                running: button.showsSpinner
                width: 16
                height: 16
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: BrevantColors.onTint
            }
        }
    }
}
