import QtQuick
import QtQuick.Layouts
import Brevant

// The course summary: symbol tile, name (with the honors badge), teacher line,
// and the portal's letter and average.
Item {
    id: header
    required property CourseDetailModel model
    readonly property color tint: BrevantColors.tints[header.model.tint]

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    RowLayout {
        id: row
        width: header.width
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            radius: 13
            color: Qt.rgba(header.tint.r, header.tint.g, header.tint.b, 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                name: header.model.symbol
                size: 26
                color: header.tint
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                // A long name wraps onto a second line and is cut short there, so
                // the letter and average keep their place at the trailing edge.
                // The layout gives whole pixels: a width rounded down from the
                // name's would break a short name before its last word.
                DataText {
                    objectName: "courseTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: header.model.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.title2
                    font.weight: Font.DemiBold
                    color: BrevantColors.label
                }
                Rectangle {
                    visible: header.model.weighted
                    readonly property color indigo: BrevantColors.tints[Tint.Indigo]
                    implicitWidth: badge.implicitWidth + 12
                    implicitHeight: badge.implicitHeight + 4
                    radius: height / 2
                    color: Qt.rgba(indigo.r, indigo.g, indigo.b, 0.12)
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: "HNS"
                        font.pixelSize: TextStyle.caption2
                        font.weight: Font.Bold
                        color: parent.indigo
                    }
                }
            }
            DataText {
                Layout.fillWidth: true
                objectName: "courseSubtitle"
                text: header.model.subtitle
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.callout
                color: BrevantColors.secondaryLabel
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            visible: header.model.hasGrade
            spacing: 0
            DataText {
                Layout.alignment: Qt.AlignRight
                objectName: "courseLetter"
                text: header.model.letter
                font.pixelSize: 34
                font.weight: Font.Bold
                color: header.tint
            }
            DataText {
                Layout.alignment: Qt.AlignRight
                objectName: "courseAverage"
                text: header.model.averageText
                font.pixelSize: TextStyle.callout
                font.weight: Font.DemiBold
                color: BrevantColors.label
            }
        }
        Text {
            visible: !header.model.hasGrade
            text: "No grade yet"
            font.pixelSize: TextStyle.body
            color: BrevantColors.secondaryLabel
        }
    }
}
