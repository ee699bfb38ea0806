import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "../widgets"

// The field of an autocomplete question: a text field to type part of a
// choice's label into, with a clear button, and an arrow that opens or
// closes the owner's drop-down. Without any choice (originalCount 0) the
// text field is disabled and the arrow hidden.
Rectangle {
    id: dropdownField

    property bool dropdownVisible: false
    property alias text: valueText.text
    property int originalCount: 1
    property bool readOnly: false
    property real padding: 0

    readonly property alias textField: valueText
    readonly property alias arrow: arrow
    readonly property alias arrowMouseArea: arrowMouseArea

    signal cleared()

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
            margins: dropdownField.padding
            verticalCenter: parent.verticalCenter
        }
        layoutDirection: xform.languageDirection

        XFormTextField {
            id: valueText

            objectName: "valueText"
            Layout.fillWidth: true
            inputMethodHints: Qt.ImhNoPredictiveText
            enabled: dropdownField.originalCount > 0
            readOnly: dropdownField.readOnly
            actionEnabled: true

            onAction: {
                text = "";
                dropdownField.cleared();
            }
        }

        Image {
            id: arrow

            objectName: "arrow"
            Layout.preferredWidth: 15 * Velkit.displayScaleFactor
            Layout.preferredHeight: Layout.preferredWidth
            visible: dropdownField.originalCount > 0 && !dropdownField.readOnly
            fillMode: Image.PreserveAspectFit
            source: dropdownField.dropdownVisible ? "../images/arrow-up.png" : "../images/arrow-down.png"

            MouseArea {
                id: arrowMouseArea

                anchors.fill: parent
                enabled: arrow.visible
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor

                onClicked: dropdownField.dropdownVisible = !dropdownField.dropdownVisible
            }
        }
    }
}
