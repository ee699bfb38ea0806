import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtGraphicalEffects 1.0
import QtQuick.Window 2.0

// A busy indicator drawn as a ring with a colour gradient and a dot, spinning
// once every 800 ms. Its size is in millimetres, so it looks the same on every
// screen. It fades in and out with `running` and keeps spinning unseen.
BusyIndicator {
    id: busyIndicator

    property int implicitSize: 12
    property color backgroundColor: "#CCC"

    style: BusyIndicatorStyle {
        indicator: Item {
            objectName: "indicatorItem"
            implicitWidth: busyIndicator.implicitSize * Screen.logicalPixelDensity
            implicitHeight: busyIndicator.implicitSize * Screen.logicalPixelDensity
            opacity: control.running ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                }
            }

            Rectangle {
                id: rect

                objectName: "ring"
                width: parent.width
                height: parent.height
                color: Qt.rgba(0, 0, 0, 0)
                radius: width / 2
                border.width: width / 6
            }

            ConicalGradient {
                id: gradient

                objectName: "gradient"
                width: rect.width
                height: rect.height
                source: rect
                gradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: busyIndicator.backgroundColor
                    }
                    GradientStop {
                        position: 1.0
                        color: Qt.lighter(busyIndicator.backgroundColor)
                    }
                }

                RotationAnimation on rotation {
                    from: 0
                    to: 360
                    duration: 800
                    loops: Animation.Infinite
                }

                Rectangle {
                    objectName: "dot"
                    anchors {
                        top: parent.top
                        horizontalCenter: parent.horizontalCenter
                    }
                    width: rect.border.width
                    height: width
                    radius: width / 2
                    color: Qt.darker(busyIndicator.backgroundColor)
                }
            }
        }
    }
}
