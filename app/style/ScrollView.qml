import QtQuick
import QtQuick.Templates as T

// A scroll view with this style's scroll bars (the Basic one brings its own),
// so that its idle bars too step aside for what lies under them.
T.ScrollView {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    // With nothing to scroll, the view lets the wheel and a touchpad's slide
    // through to the page it sits in: a note field of a few lines would
    // otherwise stop the page wherever the pointer crosses it.
    wheelEnabled: contentHeight > availableHeight || contentWidth > availableWidth

    ScrollBar.vertical: ScrollBar {
        parent: control
        x: control.mirrored ? 0 : control.width - width
        y: control.topPadding
        height: control.availableHeight
        active: control.ScrollBar.horizontal.active
    }

    ScrollBar.horizontal: ScrollBar {
        parent: control
        x: control.leftPadding
        y: control.height - height
        width: control.availableWidth
        active: control.ScrollBar.vertical.active
    }
}
