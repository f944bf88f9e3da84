import QtQuick
import QtQuick.Layouts
import Brevant

// The student's homework notebook: the entry form on top, the notes below.
Item {
    id: page
    objectName: "homeworkPage"

    HomeworkFormModel {
        id: form
        objectName: "homeworkForm"
        store: Store
        navigator: Nav
        saver: HomeworkSaver
    }
    Connections {
        target: AssistantNotices
        function onKeyChanged() { form.readKey() }
    }
    HomeworkListModel {
        id: list
        objectName: "homeworkList"
        store: Store
        navigator: Nav
        form: form
    }
    Component.onCompleted: form.setUp()

    // The main button's shortcut, wherever focus is on the page.
    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: form.canSave && form.hasCourses
        onActivated: form.save()
    }

    PageLayout {
        anchors.fill: parent

        EmptyContent {
            objectName: "syncFirst"
            visible: !form.hasCourses
            Layout.fillWidth: true
            Layout.minimumHeight: 300
            symbol: "checklist"
            title: "Sync first"
            description: "Your classes come from Genesis. Sync, then add homework here."
        }

        HomeworkForm {
            visible: form.hasCourses
            Layout.fillWidth: true
            form: form
        }

        HomeworkList {
            visible: form.hasCourses
            Layout.fillWidth: true
            list: list
        }
    }
}
