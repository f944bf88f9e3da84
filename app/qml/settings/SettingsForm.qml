import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A pane's grouped form: its sections one under another, scrolling.
ScrollView {
    id: form
    default property alias content: column.data
    // The pane's own words for the window's line about the settings file, while a
    // change made on it is not in the file; empty: the window's general words.
    property string unsavedMessage: ""
    // The pane says it itself, beside the control: the window's line stays away.
    property bool saysUnsaved: false
    contentWidth: availableWidth
    // The sections' own height leaves out their offset from the top; the
    // same margin again below keeps the last footnote clear of the edge.
    contentHeight: column.implicitHeight + 2 * column.y
    clip: true
    // Tab walks on to the rows below the fold: the form follows it.
    property FocusInView keeper: FocusInView { view: form.contentItem }
    ColumnLayout {
        id: column
        x: 24
        y: 20
        width: form.availableWidth - 48
        spacing: 18
    }
}
