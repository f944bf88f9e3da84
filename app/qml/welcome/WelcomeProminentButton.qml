import QtQuick
import QtQuick.Controls
import Brevant
import Brevant.Style as Style

// A filled button in the accent colour, with an optional spinner before its title.
// Disabled, it loses its colour like every other button: a dimmed bordered
// surface and a grey title. A dimmed accent fill under a white title still
// reads as pressable, most of all on the dark theme's background.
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
        color: !button.enabled ? button.palette.button
             : button.down ? Qt.darker(BrevantColors.tint, 1.15) : BrevantColors.tint
        border.width: button.enabled ? 0 : 1
        border.color: BrevantColors.controlBorder
        opacity: button.enabled ? 1 : 0.5
        // The style's focus outline goes with the background this button
        // replaces, so Tab shows where it landed.
        Style.FocusRing {
            control: button
            controlRadius: 6
        }
    }
    // The spinner and title, centred in the button. A component of its own, so
    // its parts can name each other and the button can still build it late.
    component Content: Item {
        id: content
        required property bool showsSpinner
        required property int labelWidth
        required property string text
        required property font font
        required property color color
        implicitWidth: labelWidth > 0 ? labelWidth : label.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                visible: content.showsSpinner
                running: content.showsSpinner
                width: 16
                height: 16
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: content.text
                objectName: "buttonLabel"
                font: content.font
                color: content.color
            }
        }
    }

    contentItem: Content {
        showsSpinner: button.showsSpinner
        labelWidth: button.labelWidth
        text: button.text
        font: button.font
        color: button.enabled ? BrevantColors.onTint : BrevantColors.tertiaryLabel
    }
}
