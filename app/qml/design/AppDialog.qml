import QtQuick
import QtQuick.Controls
import Brevant

// An alert: its title, a message shown as plain text and its buttons: those of
// `standardButtons` (OK by default) and any Button written inside it, whose
// DialogButtonBox.buttonRole says what it does (DestructiveRole draws red and
// emits discarded()). The accepting button is the default one: Return presses
// it; Escape dismisses. Centred over the window, which it dims. Closing it in
// any way emits closed().
Dialog {
    id: alert
    property string text: ""
    default property alias buttons: box.contentData

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    // The message sits close under its title.
    topPadding: title !== "" ? Spacing.small : Spacing.sheet
    width: Math.min(Math.max(implicitContentWidth + leftPadding + rightPadding, 300), 420)
    standardButtons: Dialog.Ok
    property FocusReturn focusReturn: FocusReturn { window: alert.parent }
    onAboutToShow: focusReturn.remember()
    onClosed: focusReturn.restore()

    // The accept or yes button, which Return presses; null when there is none.
    function defaultButton() {
        for (let i = 0; i < box.count; ++i) {
            const button = box.itemAt(i)
            const role = button.DialogButtonBox.buttonRole
            if (button.visible && button.enabled
                    && (role === DialogButtonBox.AcceptRole || role === DialogButtonBox.YesRole))
                return button
        }
        return null
    }

    contentItem: Label {
        objectName: "appDialogMessage"
        text: alert.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: TextStyle.family
        font.pixelSize: TextStyle.callout
        color: BrevantColors.label
    }

    footer: DialogButtonBox {
        id: box
        visible: count > 0
    }
    // A destructive button answers, so it closes the alert like the others.
    onDiscarded: close()

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: alert.opened
        onActivated: {
            const button = alert.defaultButton()
            if (button)
                button.clicked()
        }
    }
}
