import QtQuick
import QtQuick.Controls

// A row of mutually exclusive choices drawn as one segmented control.
// `model` is a list of titles, or a list model whose `textRole` holds the
// title; `currentIndex` is the chosen one. Given less width than its segments
// ask for, the widest segments narrow first, to an equal share, and end their
// titles in "…": every choice stays on screen and within reach.
TabBar {
    id: picker
    property var model: []
    property string textRole: ""
    signal activated(int index)

    // A model that resets often brings as many segments as before, made anew:
    // the count stays, so the widths below are read again whenever a segment
    // comes or goes.
    property int segmentsMade: 0

    // What the segments ask for side by side, and the most one may take to fit
    // the picker's width (infinite while they all fit).
    readonly property real segmentsWidth: {
        void segmentsMade
        let total = Math.max(0, segments.count - 1) * spacing
        for (let i = 0; i < segments.count; ++i)
            total += segments.itemAt(i)?.implicitWidth ?? 0
        return total
    }
    readonly property real segmentCap: {
        void segmentsMade
        if (availableWidth + 0.5 >= segmentsWidth)
            return Infinity
        const widths = []
        for (let i = 0; i < segments.count; ++i)
            widths.push(segments.itemAt(i)?.implicitWidth ?? 0)
        widths.sort((a, b) => a - b)
        let room = availableWidth - Math.max(0, widths.length - 1) * spacing
        for (let i = 0; i < widths.length; ++i) {
            const share = room / (widths.length - i)
            if (widths[i] > share)
                return Math.max(0, Math.floor(share))
            room -= widths[i]
        }
        return Infinity
    }
    implicitWidth: segmentsWidth + leftPadding + rightPadding

    Repeater {
        id: segments
        model: picker.model
        onItemAdded: ++picker.segmentsMade
        onItemRemoved: ++picker.segmentsMade
        TabButton {
            required property var model
            required property int index
            text: picker.textRole ? model[picker.textRole] : model.modelData
            width: Math.min(implicitWidth, picker.segmentCap)
            onClicked: picker.activated(index)
        }
    }
}
