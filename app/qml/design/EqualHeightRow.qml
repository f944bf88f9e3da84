import QtQuick

// A row of cards sharing its width equally, every card as tall as the tallest;
// content stays at the top of the shorter ones.
Item {
    id: row
    property real spacing: 16
    readonly property var shown: {
        const list = [];
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].visible)
                list.push(row.children[i]);
        }
        return list;
    }

    implicitHeight: {
        let tallest = 0;
        for (const item of row.shown)
            tallest = Math.max(tallest, item.implicitHeight);
        return tallest;
    }

    function relayout() {
        const count = row.shown.length;
        if (count === 0)
            return;
        const width = (row.width - row.spacing * (count - 1)) / count;
        for (let i = 0; i < count; ++i) {
            const item = row.shown[i];
            item.x = i * (width + row.spacing);
            item.y = 0;
            item.width = width;
            item.height = row.height;
        }
    }

    onWidthChanged: relayout()
    onHeightChanged: relayout()
    onShownChanged: relayout()
}
