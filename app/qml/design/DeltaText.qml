import QtQuick
import Brevant

// A signed change ("+2.3%"), green when up, red when down; "—" when unknown
// (`value` null or undefined). A new value rolls in the direction it moved.
RollingText {
    id: delta
    property var value: null
    property string suffix: ""
    readonly property int tone: DesignFormat.tone(delta.value)
    property var previousValue: null

    // The direction is set before the text changes, so the roll goes the right way.
    function refresh() {
        text = DesignFormat.delta(delta.value, delta.suffix)
    }
    onValueChanged: {
        const known = v => v !== null && v !== undefined
        rollUp = !known(previousValue) || !known(value) || Number(value) >= Number(previousValue)
        previousValue = value
        refresh()
    }
    onSuffixChanged: refresh()
    Component.onCompleted: {
        previousValue = value
        refresh()
    }
    tabularDigits: true
    font.pixelSize: TextStyle.callout
    font.weight: Font.Medium
    color: tone === DesignFormat.Positive ? BrevantColors.tints[Tint.Green]
         : tone === DesignFormat.Negative ? BrevantColors.tints[Tint.Red]
         : BrevantColors.secondaryLabel
}
