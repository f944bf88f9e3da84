import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A labelled hex entry: a preview of the typed colour, the field and "Apply".
RowLayout {
    id: row
    property string label
    property string draft
    property string preview
    property bool applyEnabled
    property string placeholder
    signal edited(string text)
    signal commit()
    spacing: 8

    Text { text: row.label; color: BrevantColors.label }
    Item { Layout.fillWidth: true }
    Rectangle {
        visible: row.preview !== ""
        implicitWidth: 18
        implicitHeight: 18
        radius: 4
        color: row.preview !== "" ? row.preview : "transparent"
        border.width: 1
        border.color: Qt.rgba(BrevantColors.label.r, BrevantColors.label.g, BrevantColors.label.b, 0.15)
    }
    TextField {
        objectName: row.objectName + "Field"
        Layout.preferredWidth: 100
        placeholderText: row.placeholder
        text: row.draft
        onTextEdited: row.edited(text)
        onAccepted: row.commit()
    }
    Button {
        objectName: row.objectName + "Apply"
        text: "Apply"
        enabled: row.applyEnabled
        onClicked: row.commit()
    }
}
