import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The sheet that invents an assignment Genesis does not have. It shows while the
// page's model says so; closing it any way is a Cancel. Return adds.
AppSheet {
    id: sheet
    required property SimulatorModel simulator
    readonly property bool shown: simulator.showingAdd

    objectName: "simulatorAddSheet"
    width: 420
    defaultButton: addButton
    closesOnPressOutside: true
    onShownChanged: shown ? open() : close()
    onClosed: simulator.cancelAdd()
    onOpened: nameField.forceActiveFocus()

    function commitNumbers() {
        simulator.setNewEarnedText(earnedField.text)
        simulator.setNewPossibleText(possibleField.text)
        earnedField.text = Qt.binding(() => sheet.simulator.newEarnedText)
        possibleField.text = Qt.binding(() => sheet.simulator.newPossibleText)
    }
    function add() {
        commitNumbers()
        simulator.add()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Spacing.section

        Text {
            text: "New hypothetical assignment"
            font.family: TextStyle.family
            font.pixelSize: TextStyle.headline
            font.weight: Font.DemiBold
            color: BrevantColors.label
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Spacing.medium
            rowSpacing: Spacing.small

            Label { text: "Name" }
            TextField {
                id: nameField
                objectName: "newNameField"
                Layout.fillWidth: true
                placeholderText: "Chapter 4 Test"
                text: sheet.simulator.newName
                onTextEdited: sheet.simulator.newName = text
            }
            Label { text: "Category" }
            ComboBox {
                objectName: "newCategoryPicker"
                Layout.fillWidth: true
                model: sheet.simulator.segments
                textRole: "value"
                valueRole: "value"
                currentIndex: sheet.simulator.newCategoryIndex
                onActivated: sheet.simulator.newCategory = currentValue
            }
            Label { text: "Score earned" }
            TextField {
                id: earnedField
                objectName: "newEarnedField"
                Layout.fillWidth: true
                horizontalAlignment: TextInput.AlignRight
                text: sheet.simulator.newEarnedText
                onEditingFinished: sheet.commitNumbers()
            }
            Label { text: "Points possible" }
            TextField {
                id: possibleField
                objectName: "newPossibleField"
                Layout.fillWidth: true
                horizontalAlignment: TextInput.AlignRight
                text: sheet.simulator.newPossibleText
                onEditingFinished: sheet.commitNumbers()
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Spacing.small
            Button {
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: sheet.simulator.cancelAdd()
            }
            Button {
                id: addButton
                objectName: "addButton"
                text: "Add"
                onClicked: sheet.add()
            }
        }
    }
}
