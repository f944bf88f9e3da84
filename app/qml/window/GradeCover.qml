import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Laid over a grade page while grades are hidden.
Rectangle {
    id: cover
    objectName: "gradeCover"
    signal showGrades()
    implicitWidth: column.implicitWidth + 56
    implicitHeight: column.implicitHeight + 56
    radius: 16
    color: palette.base

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Grades are hidden"
            font.pixelSize: 18
            font.weight: Font.DemiBold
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
