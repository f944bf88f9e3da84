import QtQuick
import Brevant

// A text that shows data: a portal or model string drawn as plain text, so
// "<b>x</b>" reads as those characters. Inside a GradePage or ListPage that is
// redacted (a sync runs) it draws as a rounded placeholder bar of its own
// width instead. The bar is made only then: a page builds many texts, and
// most never need one.
Text {
    id: dataText
    readonly property Item redactingPage: Redaction.pageAround(dataText.parent)
    readonly property bool redacted: redactingPage !== null && redactingPage.redacted
    property PlaceholderBar bar: null

    textFormat: Text.PlainText
    color: BrevantColors.label
    font.pixelSize: TextStyle.body
    font.family: TextStyle.family

    // The glyphs fade out while the bar fades in.
    onRedactedChanged: {
        if (!redacted || (bar !== null && !bar.leaving))
            return
        bar = Qt.createComponent("PlaceholderBar.qml").createObject(dataText, {
            textWidth: Qt.binding(() => dataText.contentWidth),
            pixelSize: Qt.binding(() => dataText.font.pixelSize),
            alignment: Qt.binding(() => dataText.horizontalAlignment),
            glyphs: dataText,
            temporary: true
        })
        bar.redacted = Qt.binding(() => dataText.redacted)
    }
}
