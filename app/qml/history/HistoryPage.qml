import QtQuick
import QtQuick.Layouts
import Brevant

// Every entry of the change feed, newest first.
GradePage {
    id: page
    objectName: "historyPage"

    HistoryModel {
        id: history
        store: Store
        navigator: Nav
    }

    DataText {
        Layout.fillWidth: true
        text: history.intro
        wrapMode: Text.WordWrap
        font.pixelSize: TextStyle.subheadline
        color: BrevantColors.secondaryLabel
    }

    EmptyContent {
        Layout.fillWidth: true
        Layout.minimumHeight: 320
        visible: history.empty
        title: "No changes recorded yet"
        symbol: "clock.arrow.circlepath"
        description: "Entries appear after the second sync."
    }

    Card {
        Layout.fillWidth: true
        visible: !history.empty
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: history.entries
                delegate: ColumnLayout {
                    id: entry
                    required property string title
                    required property string timestamp
                    required property string symbol
                    required property string tint
                    required property bool divider
                    Layout.fillWidth: true
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                        Layout.bottomMargin: 10
                        spacing: 12
                        CourseSymbolTile {
                            Layout.alignment: Qt.AlignTop
                            symbol: entry.symbol; tint: entry.tint; side: 32; symbolSize: 13; radius: 9
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            DataText {
                                Layout.fillWidth: true
                                text: entry.title
                                wrapMode: Text.Wrap
                                font.pixelSize: TextStyle.callout
                                color: BrevantColors.label
                            }
                            DataText {
                                text: entry.timestamp
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                    }
                    ListDivider { visible: entry.divider; indent: 44 }
                }
            }
        }
    }
}
