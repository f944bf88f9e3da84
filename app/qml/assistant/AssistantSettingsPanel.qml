import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The AI Settings popover: the model name, removing the key, deleting every chat.
ColumnLayout {
    id: panel
    objectName: "assistantSettings"
    required property AssistantModel model
    spacing: 10

    Text {
        text: "AI Settings"
        font.pixelSize: TextStyle.headline
        font.weight: Font.DemiBold
        color: BrevantColors.label
    }
    Label {
        text: "Model"
        font.pixelSize: TextStyle.callout
        color: BrevantColors.secondaryLabel
    }
    TextField {
        objectName: "modelField"
        Layout.preferredWidth: 260
        text: panel.model.modelDraft
        onTextEdited: panel.model.modelDraft = text
    }
    Text {
        text: panel.model.defaultModelText
        font.pixelSize: TextStyle.caption
        color: BrevantColors.secondaryLabel
    }
    RowLayout {
        spacing: 8
        Button {
            objectName: "saveModelButton"
            text: "Save Model"
            onClicked: panel.model.saveModel()
        }
        Button {
            objectName: "removeKeyButton"
            text: "Remove API Key"
            enabled: !panel.model.thinking
            palette.buttonText: BrevantColors.tints[Tint.Red]
            onClicked: panel.model.removeKey()
        }
    }
    Button {
        objectName: "deleteAllButton"
        text: "Delete All Chats…"
        enabled: panel.model.hasChats
        palette.buttonText: BrevantColors.tints[Tint.Red]
        onClicked: panel.model.askDeleteAll()
    }
}
