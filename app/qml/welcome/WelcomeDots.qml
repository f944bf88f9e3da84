import QtQuick
import Brevant

// Three capsules, one per step: the current one wide, every step reached in
// the accent colour. Hidden on the welcome page but keeping its space.
Row {
    id: dots
    required property WelcomeModel model
    spacing: 6
    opacity: dots.model.step === WelcomeModel.Welcome ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing } }

    Repeater {
        model: dots.model.dots
        Rectangle {
            id: dot
            required property bool reached
            required property bool current
            objectName: "welcomeDot"
            height: 7
            radius: 3.5
            width: dot.current ? 22 : 7
            color: dot.reached ? BrevantColors.tint
                                     : Qt.rgba(BrevantColors.secondaryLabel.r, BrevantColors.secondaryLabel.g,
                                               BrevantColors.secondaryLabel.b, 0.25)
            Behavior on width { NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing } }
            Behavior on color { ColorAnimation { duration: Motion.quick; easing: Motion.quickEasing } }
        }
    }
}
