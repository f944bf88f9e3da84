import QtQuick
import Brevant

// The page colour: the custom background when one is set, else the system's.
Rectangle {
    color: BrevantColors.pageBackground
}
