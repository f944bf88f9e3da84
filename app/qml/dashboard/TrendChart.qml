import QtQuick
import QtQuick.Shapes
import Brevant

// An average over time: the area under a smoothed line, a ringed marker at each
// point, an optional dashed goal line, percent marks on the leading side and
// dates below. Fewer than two points show the empty state instead. The caller
// gives the height; every position comes from the chart model.
Item {
    id: chart
    required property TrendChartModel trend
    property color tint: BrevantColors.tint
    // The surface behind the chart, which the marker rings cut into the line with.
    property color background: BrevantColors.card

    // While true, a change of the goal line's place springs there (Motion.quick)
    // instead of jumping; a SpringAnimation keeps its speed when retargeted.
    property bool goalSprings: false
    property real goalY: chart.trend.goalY
    Behavior on goalY {
        enabled: chart.goalSprings
        SpringAnimation {
            spring: Motion.quickStiffness
            damping: Motion.quickDamping
            epsilon: 0.25
        }
    }

    readonly property real axisWidth: 36
    readonly property real dateHeight: 18

    EmptyContent {
        anchors.centerIn: parent
        width: parent.width
        visible: chart.trend.empty
        title: chart.trend.emptyTitle
        symbol: chart.trend.emptySymbol
        description: chart.trend.emptyDescription
    }

    Item {
        anchors.fill: parent
        visible: !chart.trend.empty

        Item {
            id: plot
            objectName: "trendPlot"
            x: chart.axisWidth
            y: 6
            width: Math.max(0, parent.width - chart.axisWidth)
            height: Math.max(0, parent.height - chart.dateHeight - 6)
            clip: true
            // The software renderer draws a Shape past the clip of a scrolled
            // page (a band of the area showed over the window's top edge); drawn
            // into a layer of the plot's size it stays inside like any image.
            layer.enabled: GraphicsInfo.api === GraphicsInfo.Software
            // Qt 6.4's software layer places a picture mirrored for the GPU's
            // upward y axis too high by (pixel ratio - 1) x its height: at 150 %
            // the line read 4 points too high, at 200 % the plot came out empty.
            // Unmirrored, the picture is right at every ratio but shown upside
            // down, so the plot turns it back; nothing in it takes the mouse.
            layer.textureMirroring: ShaderEffectSource.NoMirroring
            transform: Scale {
                origin.y: plot.height / 2
                yScale: plot.layer.enabled ? -1 : 1
            }

            Binding {
                target: chart.trend
                property: "plotSize"
                value: Qt.size(plot.width, plot.height)
            }

            Repeater {
                model: chart.trend.valueMarks
                delegate: Rectangle {
                    required property point position
                    y: Math.round(position.y)
                    width: plot.width
                    height: 1
                    color: BrevantColors.separator
                    opacity: 0.5
                }
            }

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0
                        x2: 0; y2: plot.height
                        GradientStop { position: 0; color: Qt.rgba(chart.tint.r, chart.tint.g, chart.tint.b, 0.28) }
                        GradientStop { position: 1; color: Qt.rgba(chart.tint.r, chart.tint.g, chart.tint.b, 0.02) }
                    }
                    PathPolyline { path: chart.trend.areaPoints }
                }
                ShapePath {
                    strokeColor: chart.tint
                    strokeWidth: 2.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathPolyline { path: chart.trend.linePoints }
                }
            }

            Shape {
                objectName: "goalRule"
                anchors.fill: parent
                visible: chart.trend.hasGoal
                ShapePath {
                    strokeColor: BrevantColors.secondaryLabel
                    strokeWidth: 1
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [5, 4]
                    startX: 0; startY: chart.goalY
                    PathLine { x: plot.width; y: chart.goalY }
                }
            }
            Text {
                visible: chart.trend.hasGoal
                anchors.right: parent.right
                anchors.rightMargin: 2
                y: chart.goalY - height - 1
                text: chart.trend.goalLabel
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }

            Repeater {
                model: chart.trend.markers
                delegate: Item {
                    required property point position
                    x: position.x
                    y: position.y
                    Rectangle {
                        width: chart.trend.ringDiameter
                        height: width
                        radius: width / 2
                        x: -width / 2
                        y: -height / 2
                        color: chart.background
                    }
                    Rectangle {
                        width: chart.trend.dotDiameter
                        height: width
                        radius: width / 2
                        x: -width / 2
                        y: -height / 2
                        color: chart.tint
                    }
                }
            }
        }

        Repeater {
            model: chart.trend.valueMarks
            delegate: Text {
                required property point position
                required property string label
                x: 0
                width: chart.axisWidth - 6
                y: plot.y + position.y - height / 2
                horizontalAlignment: Text.AlignRight
                text: label
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }
        Repeater {
            model: chart.trend.dateMarks
            delegate: Text {
                required property point position
                required property string label
                x: Math.max(plot.x, Math.min(plot.x + plot.width - width, plot.x + position.x - width / 2))
                y: plot.y + plot.height + 3
                text: label
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }
    }
}
