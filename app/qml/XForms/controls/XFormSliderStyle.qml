import QtQuick 2.15
import QtQuick.Controls.Private 1.0
import QtQuick.Controls.Styles 1.4
import QtGraphicalEffects 1.0

// The rating slider's look: a rounded groove from green at the value 0 through
// yellow to red at 10, and a round handle with the value in its centre.
SliderStyle {
    id: sliderStyle

    property bool rightToLeft: false
    // The value written on the handle (the slider's position mirrored back
    // in right-to-left forms).
    property real shownValue: 0
    readonly property real lineHeight: TextSingleton.implicitHeight

    groove: Item {
        implicitWidth: 200
        implicitHeight: sliderStyle.lineHeight

        Rectangle {
            id: grooveRect

            objectName: "grooveRect"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: sliderStyle.lineHeight
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: sliderStyle.rightToLeft ? "red" : "green"
                }
                GradientStop {
                    position: 0.5
                    color: "yellow"
                }
                GradientStop {
                    position: 1
                    color: sliderStyle.rightToLeft ? "green" : "red"
                }
            }
        }

        Rectangle {
            anchors.fill: grooveRect
            radius: grooveRect.radius
            color: "transparent"
            border {
                width: 1
                color: "#80020202"
            }
        }
    }

    handle: Item {
        implicitWidth: sliderStyle.lineHeight * 1.4
        implicitHeight: implicitWidth

        DropShadow {
            anchors.fill: handle
            source: handle
            color: "#11000000"
            radius: 8
            samples: 17
            spread: 0.8
            verticalOffset: 1
            transparentBorder: true
        }

        Rectangle {
            id: handle

            objectName: "handle"
            anchors.fill: parent
            radius: width / 2
            border {
                width: 2
                color: control.activeFocus ? "#47b" : "#777"
            }
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "#eee"
                }
                GradientStop {
                    position: 1
                    color: control.pressed ? "#e0e0e0" : "#fff"
                }
            }

            Rectangle {
                anchors {
                    fill: parent
                    margins: 1
                }
                radius: width / 2
                color: control.activeFocus ? "#224f7fbf" : "transparent"
                border.color: "#99ffffff"
            }

            Text {
                objectName: "valueText"
                anchors.centerIn: parent
                color: "black"
                text: Math.round(sliderStyle.shownValue)
            }
        }
    }
}
