import QtQuick
import Brevant

// A signed change ("+2.3%"), green when up, red when down; "—" when unknown
// (`value` null or undefined).
Text {
    id: delta
    property var value: null
    property string suffix: ""
    readonly property string tone: DesignFormat.tone(delta.value)

    text: DesignFormat.delta(delta.value, delta.suffix)
    font.pixelSize: TextStyle.callout
    font.weight: Font.Medium
    color: tone === "positive" ? BrevantColors.named("green")
         : tone === "negative" ? BrevantColors.named("red")
         : BrevantColors.secondaryLabel
}
