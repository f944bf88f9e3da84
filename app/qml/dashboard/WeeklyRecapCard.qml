import QtQuick
import QtQuick.Layouts
import Brevant

// "Your week": new grades, missing work, the weighted GPA against a week ago
// and tests ahead, then the newest grades.
Card {
    id: card
    objectName: "weeklyRecapCard"
    title: "Your week"
    systemImage: "calendar"

    WeeklyRecapModel {
        id: recap
        store: Store
        navigator: Nav
    }

    component Figure: ColumnLayout {
        property string value
        property string label
        property color tint
        spacing: 0
        DataText {
            text: parent.value
            font.pixelSize: TextStyle.title2
            font.weight: Font.DemiBold
            color: parent.tint
        }
        Text {
            text: parent.label
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        RowLayout {
            spacing: 18
            Figure { value: recap.newGrades; label: "new grades"; tint: BrevantColors.tints[Tint.Green] }
            Figure {
                value: recap.missing
                label: "missing"
                tint: BrevantColors.tints[recap.missingTint]
            }
            Figure { value: recap.weightedGPA; label: recap.gpaCaption; tint: BrevantColors.tints[Tint.Indigo] }
            Figure { value: recap.upcoming; label: "tests ahead"; tint: BrevantColors.tints[Tint.Orange] }
        }

        ListDivider { visible: recap.hasGrades }

        Repeater {
            model: recap.grades
            delegate: RowLayout {
                id: line
                required property string title
                required property string course
                required property string result
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    DataText {
                        Layout.fillWidth: true
                        text: line.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: TextStyle.callout
                        color: BrevantColors.label
                    }
                    DataText {
                        Layout.fillWidth: true
                        text: line.course
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: TextStyle.caption
                        color: BrevantColors.secondaryLabel
                    }
                }
                DataText {
                    text: line.result
                    font.pixelSize: TextStyle.callout
                    font.weight: Font.DemiBold
                    color: BrevantColors.label
                }
            }
        }
        Text {
            visible: recap.more !== ""
            text: recap.more
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }
}
