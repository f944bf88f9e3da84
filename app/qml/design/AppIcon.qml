import QtQuick

// The application's icon, the same picture the desktop shows for Brevant, at
// `size` points square.
Item {
    id: icon
    property real size: 64

    objectName: "appIcon"
    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.fill: parent
        source: "qrc:/Brevant/brevant.svg"
        // Drawn at the screen's pixel density, so the edges stay sharp.
        sourceSize: Qt.size(icon.size * Screen.devicePixelRatio, icon.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
    }
}
