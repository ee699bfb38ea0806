import QtQuick 2.15
import QtQuick.Layouts 1.15

import "../widgets"

// One row of the month-year control: a back arrow, the label and a forward
// arrow. A click steps once; a held arrow steps every repeatInterval
// milliseconds. The arrows keep their sides in right-to-left forms.
RowLayout {
    id: row

    property alias text: label.text
    property color textColor: "#444"
    property real textHeight: 12
    property real buttonWidth: 30
    property int repeatInterval: 100
    readonly property alias label: label
    readonly property alias backButton: backButton
    readonly property alias forwardButton: forwardButton

    signal step(int offset)

    spacing: 0
    layoutDirection: Qt.LeftToRight

    XFormHoverButton {
        id: backButton

        objectName: "backButton"
        Layout.preferredWidth: row.buttonWidth
        Layout.fillHeight: true
        source: "../images/arrow-left.png"
        repeatInterval: row.repeatInterval

        onClicked: row.step(-1)
        onRepeat: row.step(-1)
    }

    Text {
        id: label

        objectName: "label"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: row.textColor
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font {
            family: xform.style.inputFontFamily
            pixelSize: Math.max(1, row.textHeight)
        }
    }

    XFormHoverButton {
        id: forwardButton

        objectName: "forwardButton"
        Layout.preferredWidth: row.buttonWidth
        Layout.fillHeight: true
        source: "../images/arrow-right.png"
        repeatInterval: row.repeatInterval

        onClicked: row.step(1)
        onRepeat: row.step(1)
    }
}
