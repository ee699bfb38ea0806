import QtQuick 2.15
import QtQuick.Layouts 1.15

// One round key of a keypad: reports its key code and text to the keypad
// (its parent grid) when clicked. A key with code 0 is a blank cell.
Rectangle {
    id: button

    property int key: 0
    property string text: String.fromCharCode(key)
    property alias textColor: label.color
    readonly property bool isNullKey: key === 0

    implicitWidth: 50
    implicitHeight: 50
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.maximumHeight: parent && parent.cellHeight !== undefined ? parent.cellHeight : Infinity

    radius: height / 2
    color: isNullKey ? "transparent" : xform.style.keyColor
    border {
        width: isNullKey ? 0 : 1
        color: xform.style.keyBorderColor
    }
    enabled: !isNullKey

    Rectangle {
        id: shade

        anchors.fill: parent
        radius: button.radius
        color: "black"
        opacity: 0
    }

    Text {
        id: label

        anchors.fill: parent
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: xform.style.keyTextColor
        style: Text.Raised
        styleColor: xform.style.keyStyleColor
        elide: Text.ElideRight
        font {
            family: xform.style.keyFontFamily
            pixelSize: Math.max(1, Math.min(button.width, button.height) * 0.7)
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        onClicked: button.parent.keyPressed(button.key, button.text)
    }

    states: State {
        name: "pressed"
        when: mouseArea.pressed

        PropertyChanges {
            target: shade
            opacity: 0.4
        }
    }
}
