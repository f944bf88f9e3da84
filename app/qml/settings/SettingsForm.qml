import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A pane's grouped form: its sections one under another, scrolling.
ScrollView {
    id: form
    default property alias content: column.data
    contentWidth: availableWidth
    clip: true
    ColumnLayout {
        id: column
        x: 24
        y: 20
        width: form.availableWidth - 48
        spacing: 18
    }
}
