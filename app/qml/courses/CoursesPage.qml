import QtQuick
import QtQuick.Layouts
import Brevant

// One card per course, in a grid of as many columns of at least 320 points as
// the width allows (always one at least).
GradePage {
    id: page
    objectName: "coursesPage"
    redacted: courses.isSyncing

    CoursesModel {
        id: courses
        store: Store
        navigator: Nav
        settings: Settings
    }

    Text {
        Layout.fillWidth: true
        text: "One card per course, with what Genesis reports for each."
        wrapMode: Text.WordWrap
        font.pixelSize: TextStyle.subheadline
        color: BrevantColors.secondaryLabel
    }

    EmptyContent {
        Layout.fillWidth: true
        Layout.minimumHeight: 320
        visible: courses.empty
        title: "No courses yet"
        symbol: "books.vertical"
        description: "Courses appear here once Genesis reports an enrolment."
    }

    GridLayout {
        id: grid
        objectName: "courseGrid"
        Layout.fillWidth: true
        visible: !courses.empty
        columns: Math.max(1, Math.floor((page.columnWidth + columnSpacing) / (320 + columnSpacing)))
        columnSpacing: 16
        rowSpacing: 16

        Repeater {
            model: courses.cards
            // Every card of a grid row is as tall as the row's tallest; its
            // content stays at the top.
            delegate: CourseCard {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 320
                onOpen: courses.openCourse(name)
                onSimulate: courses.simulate()
            }
        }
    }
}
