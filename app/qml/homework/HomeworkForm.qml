import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The entry form: class, given and due days, the note, the main button.
Card {
    id: card
    objectName: "homeworkFormCard"
    required property HomeworkFormModel form
    title: form.title
    systemImage: form.symbol

    // The main button and Ctrl+Return. A day still being typed in a date field
    // counts, as it does when the field is left; Ctrl+Return leaves no field
    // first, and the note would go under the day the field held before. A
    // typed day that is no date stops the save, and the form says why.
    function save() {
        if (enterTyped(givenField, typed => form.enterGiven(typed))
                && (!form.hasDue || enterTyped(dueField, typed => form.enterDue(typed))))
            form.save()
    }
    // Hands a field's typed day to `enter`; false when it is no date.
    function enterTyped(field, enter) {
        const typed = field.pending()
        if (typed === null)
            return true
        const read = enter(typed)
        field.revert()
        return read
    }

    // The main button's shortcut, wherever focus is on the page.
    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: card.form.canSave && card.form.hasCourses
        onActivated: card.save()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        RowLayout {
            spacing: Spacing.small
            Label { text: "Class" }
            ComboBox {
                objectName: "classPicker"
                Layout.maximumWidth: 300
                Layout.preferredWidth: 220
                model: card.form.courseNames
                currentIndex: card.form.courseIndex
                displayText: card.form.course
                onActivated: card.form.pickCourse(currentText)
            }
        }
        DateStepper {
            id: givenField
            objectName: "givenField"
            label: "Given"
            text: card.form.givenText
            onStepped: days => card.form.stepGiven(days)
            onEntered: typed => card.form.enterGiven(typed)
        }
        CheckBox {
            objectName: "dueToggle"
            text: "Due"
            checked: card.form.hasDue
            onToggled: card.form.hasDue = checked
        }
        DateStepper {
            id: dueField
            objectName: "dueField"
            text: card.form.dueText
            enabled: card.form.hasDue
            onStepped: days => card.form.stepDue(days)
            onEntered: typed => card.form.enterDue(typed)
        }
        Item { Layout.fillWidth: true }
    }

    // A typed day that is no date.
    InlineMessage {
        objectName: "dateError"
        Layout.fillWidth: true
        text: card.form.errorMessage
    }

    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(Math.max(note.contentHeight, 3 * note.lineHeight), 6 * note.lineHeight)
                                + note.topPadding + note.bottomPadding
        TextArea {
            id: note
            objectName: "noteField"
            readonly property real lineHeight: fontMetrics.lineSpacing
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            placeholderText: "What's the homework? e.g. finish pg 112 #1-15 odd, read ch 4 and take notes, quiz fri on ch 3"
            text: card.form.text
            onTextChanged: if (text !== card.form.text) card.form.text = text
            background: Rectangle {
                radius: 6
                color: BrevantColors.card
                border.width: 1
                border.color: note.activeFocus ? BrevantColors.tint : BrevantColors.separator
            }
            FontMetrics {
                id: fontMetrics
                font: note.font
            }
        }
    }
    Connections {
        target: card.form
        function onTextChanged() {
            if (note.text !== card.form.text)
                note.text = card.form.text
        }
        // A note opened for editing goes on where it ends: typed words are added to it.
        function onFocusNote() {
            note.forceActiveFocus()
            note.cursorPosition = note.length
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Button {
            objectName: "saveButton"
            highlighted: true
            enabled: card.form.canSave
            text: card.form.buttonText
            onClicked: card.save()
        }
        BusyIndicator {
            objectName: "saveProgress"
            visible: card.form.loading
            running: card.form.loading
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
        }
        Button {
            objectName: "cancelButton"
            visible: card.form.editing
            flat: true
            text: "Cancel"
            onClicked: card.form.cancelEdit()
        }
        Text {
            objectName: "formHint"
            Layout.fillWidth: true
            text: card.form.hint
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }

    // The line opens and closes its room, gap included, as it fades, so the
    // notes below glide instead of jumping a line when it comes or goes.
    RowLayout {
        objectName: "formNotice"
        property real shown: card.form.notice !== "" ? 1 : 0
        visible: shown > 0
        opacity: shown
        clip: true
        Layout.preferredHeight: shown * implicitHeight
        Layout.topMargin: (shown - 1) * (parent ? parent.spacing : 0)
        spacing: 6
        Behavior on shown {
            NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing }
        }
        SymbolIcon {
            name: "info.circle"
            size: TextStyle.caption + 2
            color: BrevantColors.secondaryLabel
        }
        Text {
            objectName: "noticeText"
            text: card.form.notice
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }
}
