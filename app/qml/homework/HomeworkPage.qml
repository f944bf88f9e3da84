import QtQuick
import Brevant

// The student's homework notebook: the entry form on top, the notes below, on
// one scrolling page. The notes are the page's own list, so only the rows near
// the viewport exist; the form and the list's filters are its header.
ListPage {
    id: page
    objectName: "homeworkPage"
    card: formModel.hasCourses

    HomeworkFormModel {
        id: formModel
        objectName: "homeworkForm"
        store: Store
        navigator: Nav
        saver: HomeworkSaver
        notices: AssistantNotices
    }
    HomeworkListModel {
        id: listModel
        objectName: "homeworkList"
        store: Store
        navigator: Nav
        form: formModel
    }
    Component.onCompleted: formModel.setUp()
    // The whole-window lock takes the page with it: a note being written
    // comes back when it opens.
    Component.onDestruction: if (Lock.locked && Settings.lockScope === Settings.App) formModel.holdForLock()

    model: formModel.hasCourses ? listModel.rows : null

    // A note checked off or deleted from the keyboard leaves the list, and
    // the control the keyboard was on goes with its row: Qt drops the
    // keyboard on the page, out of sight, and the next Tab starts again at
    // the window's top. It goes to the same control of the note that takes
    // the row's place (of the new last note, when the last one left), or to
    // the control before the notes once none is left. A note that stays (all
    // notes shown) keeps it.
    function actOnRow(row, act) {
        const focused = page.Window.activeFocusItem
        const name = focused && row.control(focused.objectName) === focused ? focused.objectName : ""
        const at = row.index
        // The control before the notes: past the rows above, and those
        // still fading out.
        let before = name !== "" ? focused.nextItemInFocusChain(false) : null
        while (before && before !== focused && row.control(before.objectName) !== null)
            before = before.nextItemInFocusChain(false)
        act()
        if (name === "")
            return
        Qt.callLater(() => {
            page.forceLayout()
            if (row && row.index >= 0 && focused && focused.activeFocus)
                return
            // A row on its way out keeps the keyboard until its fade ends.
            const holder = page.Window.activeFocusItem
            if (holder && holder !== page && holder !== focused)
                return
            const next = page.count > 0 ? page.itemAtIndex(Math.min(at, page.count - 1)) : null
            const target = next ? next.row.control(name) : before
            if (target)
                target.forceActiveFocus(Qt.TabFocusReason)
        })
    }

    header: Item {
        width: page.width
        height: cards.height

        Column {
            id: cards
            x: page.columnX
            width: page.columnWidth
            spacing: Spacing.section

            EmptyContent {
                objectName: "syncFirst"
                visible: !formModel.hasCourses
                width: parent.width
                height: Math.max(300, implicitHeight)
                symbol: "checklist"
                title: "Sync first"
                description: "Your classes come from Genesis. Sync, then add homework here."
            }
            HomeworkForm {
                visible: formModel.hasCourses
                width: parent.width
                form: formModel
            }
            HomeworkListHead {
                id: listHead
                visible: formModel.hasCourses
                width: parent.width
                list: listModel
            }
        }
        // The notes' card starts at the top of its head.
        Binding {
            target: page
            property: "cardHead"
            value: listHead.height
        }
    }

    footer: Item {
        width: page.width
        height: formModel.hasCourses ? Spacing.card : 0
    }

    // Every note that comes, goes or moves does so in sight: the rows change
    // one by one, and the list animates each.
    add: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
    }
    remove: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
    }
    move: Transition {
        NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
    }
    displaced: Transition {
        NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
        // A row displaced while it was still fading in ends fully shown.
        NumberAnimation { property: "opacity"; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
    }

    delegate: Item {
        id: entry
        required property int index
        required property var model
        readonly property HomeworkRow row: note
        width: page.width
        // The note's own height: a long note pushes the rows below it down.
        height: note.height + (divider.visible ? 1 : 0)

        HomeworkRow {
            id: note
            x: page.columnX + Spacing.card
            width: page.columnWidth - 2 * Spacing.card
            index: entry.index
            course: entry.model.course
            given: entry.model.given
            bullets: entry.model.bullets
            done: entry.model.done
            dueLabel: entry.model.dueLabel
            dueColour: entry.model.dueColour
            dueDate: entry.model.dueDate
            tint: entry.model.tint
            toggleTip: entry.model.toggleTip
            toggleTitle: entry.model.toggleTitle
            canEdit: true
            canDelete: true
            actionsEnabled: listModel.actionsEnabled
            onToggled: page.actOnRow(note, () => listModel.rows.toggle(entry.index))
            onEdit: listModel.edit(entry.index)
            onRemove: page.actOnRow(note, () => listModel.remove(entry.index))
        }
        Rectangle {
            id: divider
            visible: entry.index < page.count - 1
            x: note.x
            y: note.height
            width: note.width
            height: 1
            color: BrevantColors.separator
        }
    }
}
