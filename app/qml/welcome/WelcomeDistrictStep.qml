import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The portal address. Leaving it forwards saves the address.
// A focus scope: the stack view focuses the step itself once it is shown,
// which must hand the keys to the field, not take them from it.
FocusScope {
    id: step
    objectName: "welcomeDistrictStep"
    required property WelcomeModel model

    Keys.onReturnPressed: step.model.goToSignIn()
    Keys.onEnterPressed: step.model.goToSignIn()
    StackView.onActivated: address.forceActiveFocus()

    // Leading-aligned within a column as wide as its widest part, and that
    // column centred in the window like the first step.
    ColumnLayout {
        objectName: "stepColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 440)
        spacing: 26

        WelcomeHeader {
            Layout.fillWidth: true
            icon: "building.columns.fill"
            title: "Which district?"
            subtitle: "Brevant reads your gradebook from your school's Genesis parent portal — the same address you'd sign in to from a browser."
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 440
            spacing: 6
            Label {
                text: "Genesis portal address"
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
                color: BrevantColors.secondaryLabel
            }
            TextField {
                id: address
                objectName: "districtField"
                Layout.fillWidth: true
                text: step.model.district
                onTextEdited: step.model.district = text
                placeholderText: "https://genesis.yourdistrict.org"
                font.pixelSize: TextStyle.title3
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                focus: true
            }
        }
        Item { Layout.fillHeight: true }
        WelcomeNavRow {
            continueTitle: "Continue"
            continueDisabled: step.model.districtContinueDisabled
            onBack: step.model.goBack()
            onProceed: step.model.goToSignIn()
        }
    }
}
