import QtQuick
import Brevant

// One line of text whose new value rolls into place: the old text slides out
// and fades while the new one slides in from the other side. `rollUp` says
// which way the digits count; the first value shows without a roll. With
// `tabularDigits` every digit takes the width of the widest one, so numbers
// keep their width as they change (Qt 6.4 cannot switch the font's own
// tabular figures on).
Item {
    id: roll
    property string text: ""
    property alias font: current.font
    property color color: BrevantColors.label
    property bool tabularDigits: false
    property alias elide: current.elide
    property alias fontSizeMode: current.fontSizeMode
    property alias minimumPixelSize: current.minimumPixelSize
    property alias horizontalAlignment: current.horizontalAlignment
    // With tabular digits the cells draw the value, cut when the item is narrower than it.
    readonly property bool truncated: tabularDigits ? width + 0.5 < implicitWidth : current.truncated
    property bool rollUp: true
    // Inside a syncing GradePage the value draws as a placeholder bar.
    readonly property Item redactingPage: Redaction.pageAround(roll.parent)
    readonly property bool redacted: redactingPage !== null && redactingPage.redacted

    // An eliding value keeps the width of its whole text, whatever the cells show.
    implicitWidth: !tabularDigits ? current.implicitWidth
                 : current.elide === Text.ElideNone ? currentCells.implicitWidth
                 : DesignFormat.tabularWidth(current.text, current.font)
    implicitHeight: current.implicitHeight
    clip: true

    property string shownText: ""
    // Values given while the item is being built show at once; rolling starts
    // once every part of it (and of any type built on it) is complete.
    property bool ready: false
    Component.onCompleted: {
        shownText = text
        if (redacted && bar === null)
            makeBar(true)
        // A page replaced as soon as it was built is gone by then.
        Qt.callLater(() => {
            if (roll)
                roll.ready = true
        })
    }
    onTextChanged: {
        if (text === shownText)
            return
        if (!ready) {
            shownText = text
            return
        }
        if (motion === null)
            makeMotion()
        const oldText = shownText
        shownText = text
        motion.roll(oldText)
    }

    Text {
        id: current
        objectName: "rollingCurrent"
        width: roll.width
        height: roll.height
        text: roll.shownText
        color: roll.tabularDigits ? "transparent" : roll.color
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        opacity: roll.redacted ? 0 : 1
        DigitCells {
            id: currentCells
            line: current
            active: roll.tabularDigits
            digitWidth: roll.digitWidth
            color: roll.color
        }
        Behavior on opacity { NumberAnimation { duration: Motion.gentle; easing: Motion.gentleEasing } }
    }

    // Each digit's cell is as wide as the font's widest digit; the width is
    // measured once per font for every value.
    readonly property real digitWidth: tabularDigits ? DesignFormat.digitWidth(current.font) : 0

    // The leaving line and the roll, made the first time the value changes
    // after it showed: most values never change while their page is open.
    property RollingMotion motion: null
    function makeMotion() {
        motion = Qt.createComponent("RollingMotion.qml").createObject(roll, {
            current: current,
            rollUp: Qt.binding(() => roll.rollUp),
            tabularDigits: Qt.binding(() => roll.tabularDigits),
            digitWidth: Qt.binding(() => roll.digitWidth),
            textColor: Qt.binding(() => roll.color)
        })
    }

    // The placeholder bar is made the first time the value is redacted, and
    // kept: a page builds many values, and most never need one. Made while
    // the value is being built (a page opened during a sync) it shows at once;
    // made later it fades in as the glyphs fade out.
    property PlaceholderBar bar: null
    function makeBar(shownAtOnce) {
        bar = Qt.createComponent("PlaceholderBar.qml").createObject(roll, {
            textWidth: Qt.binding(() => roll.tabularDigits ? currentCells.implicitWidth : current.contentWidth),
            pixelSize: Qt.binding(() => current.font.pixelSize),
            alignment: Qt.binding(() => current.horizontalAlignment),
            redacted: shownAtOnce
        })
        bar.redacted = Qt.binding(() => roll.redacted)
    }
    onRedactedChanged: {
        if (redacted && bar === null)
            makeBar(!ready)
    }
}
