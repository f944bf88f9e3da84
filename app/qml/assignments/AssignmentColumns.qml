import QtQuick

// The five columns of the Assignments table, shared by its header and its rows.
// Course, Due, Result and Status keep their widths (Course and Due shrink a
// little in a narrow window) and the Assignment column takes what is left, so
// a line never reaches past its own width.
Item {
    // At least 150; the page widens it to its longest result text.
    property real resultWidth: 150
    // The width the longest due text takes: Due keeps that much (up to its
    // 140), so "No due date in Genesis" reads whole in the smallest window.
    property real dueNeed: 0

    readonly property int gap: 12
    readonly property int statusWidth: 130
    // In a narrow window the fixed columns would leave the title a word or two
    // per line; Course and Due give up to 40 each first (their texts elide),
    // so the title keeps a readable width down to the smallest window. What
    // Due keeps for its longest text, Course gives instead: a course name cut
    // short still reads, a due line does not.
    readonly property int titleComfort: 160
    readonly property real titleShortfall: Math.max(0, titleComfort - (width - 150 - 140 - resultWidth
                                                                      - statusWidth - 4 * gap))
    readonly property int narrowing: Math.round(Math.min(40, titleShortfall / 2))
    readonly property int dueWidth: Math.max(Math.min(140, Math.ceil(dueNeed)), 140 - narrowing)
    readonly property int courseWidth: 150 - narrowing - (dueWidth - (140 - narrowing))
    readonly property real titleWidth: Math.max(0, width - courseWidth - dueWidth - resultWidth - statusWidth
                                                   - 4 * gap)
    readonly property real courseX: titleWidth + gap
    readonly property real dueX: courseX + courseWidth + gap
    readonly property real resultX: dueX + dueWidth + gap
    readonly property real statusX: resultX + resultWidth + gap
}
