import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// What each letter needs on one piece of coming work, how the course is
// graded, and the way to try other scores in the Grade Simulator.
Card {
    id: card
    objectName: "whatDoINeedCard"
    property string courseName: ""

    title: "What do I need?"
    systemImage: "target"

    WhatDoINeedModel {
        id: need
        store: Store
        navigator: Nav
        courseName: card.courseName
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Text {
            text: "On"
            font.pixelSize: TextStyle.body
            color: BrevantColors.label
        }
        ComboBox {
            objectName: "needPicker"
            Layout.fillWidth: true
            Layout.maximumWidth: 360
            model: need.pickLabels
            currentIndex: need.pickIndex
            onActivated: index => need.choose(index)
        }
        Text {
            visible: need.showsCategoryPicker
            text: "in"
            font.pixelSize: TextStyle.body
            color: BrevantColors.label
        }
        ComboBox {
            visible: need.showsCategoryPicker
            Layout.fillWidth: true
            Layout.maximumWidth: 260
            model: need.categories
            currentIndex: need.categoryIndex
            onActivated: index => need.chooseCategory(index)
        }
        TextField {
            visible: need.custom
            Layout.preferredWidth: 70
            text: need.customPointsText
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEditingFinished: {
                need.setCustomPointsText(text)
                // Text that is no number goes back to the points in use.
                text = Qt.binding(() => need.customPointsText)
            }
        }
        Text {
            visible: need.custom
            text: "pts"
            font.pixelSize: TextStyle.body
            color: BrevantColors.secondaryLabel
        }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: need.rows
            delegate: RowLayout {
                id: requirement
                required property string letter
                required property string cutoff
                required property int outcome
                required property string text
                Layout.fillWidth: true
                Layout.topMargin: 5
                Layout.bottomMargin: 5
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    radius: 8
                    color: BrevantColors.quaternaryLabel
                    Text {
                        anchors.centerIn: parent
                        text: requirement.letter
                        font.pixelSize: TextStyle.headline
                        font.weight: Font.DemiBold
                        color: BrevantColors.label
                    }
                }
                Text {
                    Layout.preferredWidth: 44
                    text: requirement.cutoff
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
                RowLayout {
                    spacing: 6
                    readonly property bool secured: requirement.outcome === RequirementRowsModel.Secured
                    readonly property bool needs: requirement.outcome === RequirementRowsModel.Needs
                    SymbolIcon {
                        visible: parent.secured
                        name: "checkmark.seal.fill"
                        size: TextStyle.callout + 2
                        color: BrevantColors.tints[Tint.Green]
                    }
                    Text {
                        text: requirement.text
                        font.pixelSize: TextStyle.callout
                        font.weight: parent.needs ? Font.DemiBold : Font.Normal
                        color: parent.secured ? BrevantColors.tints[Tint.Green]
                             : parent.needs ? BrevantColors.label
                             : BrevantColors.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Text {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            objectName: "needExplanation"
            text: need.explanation
            textFormat: Text.PlainText
            // It names the portal's categories, which may be one word wider than the card.
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
        Button {
            objectName: "openInSimulator"
            Layout.alignment: Qt.AlignTop
            ToolTip.visible: hovered
            ToolTip.text: "Try other scores for this assignment in the Grade Simulator"
            onClicked: need.openInSimulator()
            contentItem: RowLayout {
                spacing: 6
                SymbolIcon {
                    name: "slider.horizontal.3"
                    size: TextStyle.body + 2
                    color: BrevantColors.label
                }
                Text {
                    text: "Open in Simulator"
                    font.pixelSize: TextStyle.body
                    color: BrevantColors.label
                }
            }
        }
    }
}
