import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The first-run welcome flow: the welcome page, the portal address and the
// sign-in, one at a time under the progress dots. Each new step slides in
// from the right while the old one slides out to the left.
PageBackground {
    id: view
    objectName: "welcomeView"
    property BrevantStore store
    // Takes over when the view is replaced while a sign-in or the walk-through runs.
    property ContentChooser contentChooser
    // The desktop's wish for less motion; none: full motion.
    property DesktopServices desktop
    readonly property alias model: welcomeModel
    signal completed()
    signal demoRequested()

    WelcomeModel {
        id: welcomeModel
        store: view.store
        contentChooser: view.contentChooser
        desktop: view.desktop
        onCompleted: view.completed()
        onDemoRequested: view.demoRequested()
    }

    function stepComponent(step) {
        return step === WelcomeModel.District ? districtStep : step === WelcomeModel.SignIn ? signInStep : welcomeStep
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 48
        spacing: 0

        WelcomeDots {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 28
            model: welcomeModel
        }

        StackView {
            id: steps
            objectName: "welcomeSteps"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            focus: true

            replaceEnter: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "x"; from: steps.width; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
                }
            }
            replaceExit: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "x"; from: 0; to: -steps.width; duration: Motion.standard; easing: Motion.standardEasing }
                    NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
                }
            }
        }
    }

    // The first step is known once the store is in: no slide for it.
    Component.onCompleted: steps.replace(null, view.stepComponent(welcomeModel.step), {}, StackView.Immediate)

    Connections {
        target: welcomeModel
        function onStepChanged() { steps.replace(null, view.stepComponent(welcomeModel.step)) }
    }

    Component { id: welcomeStep; WelcomeFirstStep { model: welcomeModel } }
    Component { id: districtStep; WelcomeDistrictStep { model: welcomeModel } }
    Component { id: signInStep; WelcomeSignInStep { model: welcomeModel } }
}
