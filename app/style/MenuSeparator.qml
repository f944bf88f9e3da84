import QtQuick
import QtQuick.Templates as T
import Brevant

T.MenuSeparator {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    horizontalPadding: 10
    verticalPadding: 4
    contentItem: Rectangle {
        implicitWidth: 160
        implicitHeight: 1
        color: BrevantColors.separator
    }
}
