import QtQuick
import QtQuick.Controls
import Brevant

// One course on the Courses page: what the portal reports (average, change,
// teacher, period, credits, weights) beside the letter and its grade points and
// the missing and ungraded counts. A click opens the course; the context menu
// opens it, switches to the simulator or copies the average.
Item {
    id: card
    objectName: "courseCard"
    required property string name
    required property string symbol
    required property int tint
    required property string subtitle
    required property string average
    required property var change
    required property string letter
    required property string points
    required property real progress
    required property list<string> weights
    required property string missing
    required property int missingTint
    required property string ungraded
    required property int ungradedTint
    required property string help
    required property string copyText
    signal open()
    signal simulate()

    readonly property color tone: BrevantColors.tints[card.tint]

    implicitHeight: body.implicitHeight + 2 * Spacing.card

    HoverHandler { id: hover }
    TapHandler { onTapped: card.open() }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    ToolTipArea { text: card.help; hovered: hover.hovered }
    MenuOnDemand {
        id: menu
        menu: Component {
            Menu {
                MenuItem { text: "Show Assignments"; icon.name: "list.bullet"; onTriggered: card.open() }
                MenuItem { text: "Simulate This Course"; icon.name: "slider.horizontal.3"; onTriggered: card.simulate() }
                // A course without a grade has no average to copy: a 0.0% would read as failing.
                MenuItem {
                    text: "Copy Average"
                    icon.name: "doc.on.doc"
                    enabled: card.copyText !== ""
                    onTriggered: Clipboard.copy(card.copyText)
                }
            }
        }
    }

    // A keyboard stop of its own: Return or Space opens the course, as a click
    // does, and the context menu key (or Shift+F10) opens the menu.
    activeFocusOnTab: true
    Keys.onReturnPressed: card.open()
    Keys.onEnterPressed: card.open()
    Keys.onSpacePressed: card.open()
    // The menu opens under the course's name rather than over it.
    Keys.onPressed: event => menu.contextKey(event, heading)

    CardChrome {
        anchors.fill: parent
    }
    // The accent outline the controls draw while they have the keyboard.
    Rectangle {
        objectName: "courseCardFocus"
        anchors.fill: parent
        anchors.margins: -3
        radius: 12 + 3
        color: "transparent"
        border.width: 3
        border.color: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.45)
        visible: card.activeFocus
    }

    // Placed by hand rather than with nested layouts: the page builds a dozen
    // of these at once, and each layout brings an object per item it holds.
    // Every part takes its height from its content, so a name on two lines
    // pushes the rest down.
    Column {
        id: body
        x: Spacing.card
        y: Spacing.card
        width: card.width - 2 * Spacing.card
        spacing: 14

        // The symbol beside the name over the subtitle, centred on each other.
        Item {
            id: heading
            objectName: "courseCardHeading"
            width: body.width
            height: Math.max(tile.height, names.height)
            CourseSymbolTile {
                id: tile
                y: Math.round((parent.height - height) / 2)
                symbol: card.symbol; tint: card.tint; side: 44; symbolSize: 18; radius: 11
            }
            Column {
                id: names
                x: tile.width + 12
                y: Math.round((parent.height - height) / 2)
                width: parent.width - x
                spacing: 2
                DataText {
                    width: names.width
                    text: card.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.headline
                    font.weight: Font.DemiBold
                    color: BrevantColors.label
                }
                DataText {
                    width: names.width
                    text: card.subtitle
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
            }
        }

        // The average and its change on one baseline at the left, the letter
        // over its points at the right, centred on the line. Each part takes
        // its width rounded up to whole pixels, as a layout would give it.
        Item {
            width: body.width
            height: Math.max(average.height, change.height + 4, grade.visible ? grade.height : 0)
            RollingText {
                id: average
                y: Math.round(parent.height - height)
                width: Math.ceil(implicitWidth)
                text: card.average
                font.pixelSize: 30
                font.weight: Font.DemiBold
                tabularDigits: true
                color: BrevantColors.label
            }
            DeltaText {
                id: change
                x: average.width + 8
                y: Math.round(parent.height - 4 - height)
                width: Math.ceil(implicitWidth)
                value: card.change
            }
            Column {
                id: grade
                visible: card.letter !== ""
                x: parent.width - width
                y: Math.round((parent.height - height) / 2)
                Text {
                    x: grade.width - width
                    width: Math.ceil(implicitWidth)
                    text: card.letter
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: card.tone
                }
                Text {
                    x: grade.width - width
                    width: Math.ceil(implicitWidth)
                    text: card.points
                    font.pixelSize: TextStyle.caption2
                    color: BrevantColors.secondaryLabel
                }
            }
        }

        Rectangle {
            width: body.width
            height: 6
            radius: 3
            color: BrevantColors.quaternaryLabel
            Rectangle {
                width: parent.width * card.progress / 100
                height: parent.height
                radius: parent.radius
                color: card.tone
                Behavior on width { NumberAnimation { duration: Motion.standard; easing: Motion.standardEasing } }
            }
        }

        Column {
            width: body.width
            visible: card.weights.length > 0
            spacing: 5
            SectionHeading { text: "Weighting" }
            // One line that never wraps. When the chips are wider than the card,
            // the widest give up width first, all down to one width, and their
            // names end in an ellipsis before the weight: no chip is cut at the
            // card's edge, and every weight stays readable.
            Item {
                id: chipLine
                objectName: "weightLine"
                width: body.width
                height: chips.implicitHeight
                clip: true
                FontMetrics {
                    id: chipEllipsis
                    font.pixelSize: TextStyle.caption2
                    font.family: TextStyle.family
                    readonly property real ellipsisWidth: advanceWidth("\u2026")
                }
                // Bumped as chips are made, so the widths are read again.
                property int made: 0
                readonly property real cap: {
                    const widths = []
                    for (let i = 0; i < Math.min(made, chipRepeater.count); ++i) {
                        const chip = chipRepeater.itemAt(i)
                        if (chip)
                            widths.push(chip.natural)
                    }
                    widths.sort((a, b) => a - b)
                    let room = width - chips.spacing * Math.max(0, widths.length - 1)
                    for (let i = 0; i < widths.length; ++i) {
                        const share = room / (widths.length - i)
                        if (widths[i] > share)
                            return Math.floor(share)
                        room -= widths[i]
                    }
                    return Infinity
                }
                Row {
                    id: chips
                    spacing: 5
                    Repeater {
                        id: chipRepeater
                        model: card.weights
                        onItemAdded: chipLine.made++
                        delegate: Rectangle {
                            id: chipBox
                            objectName: "weightChip"
                            required property string modelData
                            // "Tests 40%": the name, then the weight after the last blank.
                            readonly property int split: modelData.lastIndexOf(" ")
                            readonly property real natural: Math.ceil(chipName.implicitWidth + chipWeight.implicitWidth) + 14
                            // Never narrower than an ellipsis and the weight.
                            readonly property real least: Math.ceil(chipEllipsis.ellipsisWidth + chipWeight.implicitWidth) + 14
                            implicitWidth: Math.max(least, Math.min(natural, chipLine.cap))
                            implicitHeight: chipName.implicitHeight + 6
                            radius: height / 2
                            color: BrevantColors.quaternaryLabel
                            Row {
                                anchors.centerIn: parent
                                DataText {
                                    id: chipName
                                    objectName: "weightChipName"
                                    width: Math.min(implicitWidth, chipBox.width - 14 - chipWeight.implicitWidth)
                                    text: chipBox.split < 0 ? "" : chipBox.modelData.slice(0, chipBox.split)
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.caption2
                                    color: BrevantColors.label
                                }
                                DataText {
                                    id: chipWeight
                                    objectName: "weightChipFigure"
                                    text: chipBox.split < 0 ? chipBox.modelData : chipBox.modelData.slice(chipBox.split)
                                    font.pixelSize: TextStyle.caption2
                                    color: BrevantColors.label
                                }
                            }
                        }
                    }
                }
            }
        }

        Row {
            spacing: 8
            CountLabel { symbol: "exclamationmark.triangle.fill"; text: card.missing; tint: card.missingTint }
            CountLabel { symbol: "clock.fill"; text: card.ungraded; tint: card.ungradedTint }
        }
    }

    component CountLabel: Rectangle {
        id: label
        property string symbol
        property string text
        property int tint
        readonly property color tone: BrevantColors.tints[tint]
        implicitWidth: row.implicitWidth + 16
        implicitHeight: row.implicitHeight + 8
        radius: height / 2
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
        // Its parts take whole pixels, as a layout gives them, so the capsule
        // and the one beside it keep whole-pixel widths and places.
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
                name: label.symbol
                size: TextStyle.caption + 1
                color: label.tone
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
                text: label.text
                font.pixelSize: TextStyle.caption
                color: label.tone
            }
        }
    }
}
