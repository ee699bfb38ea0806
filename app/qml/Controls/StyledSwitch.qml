import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Controls.Private 1.0

// A switch whose groove is coloured by its state: checkedColor when on,
// uncheckedColor when off, disabledColor when on but disabled.
Switch {
    id: styledSwitch

    property color checkedColor: "green"
    property color uncheckedColor: "red"
    property color disabledColor: "grey"

    style: SwitchStyle {
        groove: Rectangle {
            property color highlight: control.enabled ? styledSwitch.checkedColor : styledSwitch.disabledColor
            property color bg: control.checked ? highlight : styledSwitch.uncheckedColor
            property color shadow: control.checked ? Qt.darker(highlight, 1.2) : "#999"

            objectName: "switchGroove"
            implicitWidth: Math.round(implicitHeight * 3)
            implicitHeight: Math.max(16, Math.round(TextSingleton.implicitHeight))
            radius: 2
            border.color: "gray"

            Behavior on shadow {
                ColorAnimation {
                    duration: 80
                }
            }

            Behavior on bg {
                ColorAnimation {
                    duration: 80
                }
            }

            gradient: Gradient {
                GradientStop {
                    position: 0.0
                    color: shadow
                }
                GradientStop {
                    position: 0.2
                    color: bg
                }
                GradientStop {
                    position: 1.0
                    color: bg
                }
            }

            Rectangle {
                x: 1
                width: parent.width - 2
                height: 1
                anchors {
                    bottom: parent.bottom
                    bottomMargin: -1
                }
                color: "#44ffffff"
            }
        }
    }
}
