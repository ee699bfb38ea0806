import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

// The closed drop-down of a choice question: a rounded box in the form's
// input style showing one text and an arrow. A tap opens or closes the
// owner's drop-down (dropdownVisible); with count 0 there is nothing to open.
// The owner hands it its own padding.
Rectangle {
    id: dropdownField

    property bool dropdownVisible: false
    property alias text: valueText.text
    property int count: 1
    property bool valid: true
    property real padding: 0

    readonly property alias valueText: valueText
    readonly property alias arrow: arrow
    readonly property alias mouseArea: mouseArea

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: row.height + padding * 2
    radius: height * 0.16
    color: xform.style.inputBackgroundColor
    border {
        width: 1
        color: xform.style.inputBorderColor
    }

    RowLayout {
        id: row

        anchors {
            left: parent.left
            right: parent.right
            margins: padding
            verticalCenter: parent.verticalCenter
        }
        layoutDirection: xform.languageDirection

        Text {
            id: valueText

            objectName: "valueText"
            Layout.fillWidth: true
            color: xform.style.valueColor
            font {
                pointSize: xform.style.inputPointSize
                bold: xform.style.inputBold
                family: xform.style.inputFontFamily
                strikeout: !dropdownField.valid
            }
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            textFormat: Text.AutoText
        }

        Image {
            id: arrow

            objectName: "arrow"
            Layout.preferredWidth: 15 * Velkit.displayScaleFactor
            Layout.preferredHeight: Layout.preferredWidth
            visible: dropdownField.count > 0
            fillMode: Image.PreserveAspectFit
            source: dropdownField.dropdownVisible ? "../images/arrow-up.png" : "../images/arrow-down.png"
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        enabled: dropdownField.count > 0
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor

        onClicked: dropdownField.dropdownVisible = !dropdownField.dropdownVisible
    }
}
