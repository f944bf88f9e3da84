import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Laid over a grade page while grades are hidden.
Rectangle {
    id: cover
    objectName: "gradeCover"
    signal showGrades()
    implicitWidth: column.implicitWidth + 56
    implicitHeight: column.implicitHeight + 56
    radius: 16
    color: BrevantColors.card
    border.color: BrevantColors.separator

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 12
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "eye.slash.fill"
            size: 34
            color: BrevantColors.secondaryLabel
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Grades are hidden"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: BrevantColors.label
        }
        Button {
            objectName: "showGradesButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Show Grades"
            highlighted: true
            onClicked: cover.showGrades()
        }
    }
}
