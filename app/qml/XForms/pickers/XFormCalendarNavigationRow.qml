import QtQuick 2.15
import QtQuick.Layouts 1.15

import "../widgets"

// One row of the calendar's navigation bar: a previous button, a label and
// a next button. Held buttons repeat every repeatInterval milliseconds.
RowLayout {
    id: row

    property alias text: label.text
    property real textSize: 12
    property int repeatInterval: 100
    property alias labelEnabled: labelMouse.enabled
    readonly property alias previousButton: previousButton
    readonly property alias nextButton: nextButton
    readonly property alias label: label

    signal previous()
    signal next()
    signal labelClicked()

    spacing: 0

    XFormHoverButton {
        id: previousButton

        objectName: "previousButton"
        Layout.fillHeight: true
        Layout.preferredWidth: row.height * 1.5
        source: "../images/arrow-left.png"
        repeatInterval: row.repeatInterval

        onClicked: row.previous()
        onRepeat: row.previous()
    }

    Text {
        id: label

        objectName: "label"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: "#444"
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font {
            pixelSize: Math.max(1, row.textSize)
            family: xform.style.inputFontFamily
        }

        MouseArea {
            id: labelMouse

            anchors.fill: parent
            onClicked: row.labelClicked()
        }
    }

    XFormHoverButton {
        id: nextButton

        objectName: "nextButton"
        Layout.fillHeight: true
        Layout.preferredWidth: row.height * 1.5
        source: "../images/arrow-right.png"
        repeatInterval: row.repeatInterval

        onClicked: row.next()
        onRepeat: row.next()
    }
}
