import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// "Back" on the left, the prominent continue button on the right.
RowLayout {
    id: row
    property string backTitle: "Back"
    property string continueTitle
    property bool continueDisabled: false
    property bool showsSpinner: false
    signal back()
    signal proceed()

    Layout.maximumWidth: 440
    Layout.fillWidth: true

    Button {
        objectName: "welcomeBack"
        text: row.backTitle
        font.pixelSize: TextStyle.body
        padding: 10
        onClicked: row.back()
    }
    Item { Layout.fillWidth: true }
    WelcomeProminentButton {
        objectName: "welcomeContinue"
        text: row.continueTitle
        labelWidth: 180
        showsSpinner: row.showsSpinner
        enabled: !row.continueDisabled
        onClicked: row.proceed()
    }
}
