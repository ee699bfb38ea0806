import QtQuick 2.15

import Terrix.Velkit 1.0

import "../widgets"
import "../model/XFormNumberText.js" as NumberText

// One typed coordinate of the location page: what to type, the field, and
// the form's invalid-input message under it once a text that reads as no
// coordinate is left. The text is read as the form's decimal questions read
// theirs, so a comma counts where the locale writes decimals with one, and a
// point everywhere. A refused text stays in the field as typed.
Column {
    id: coordinateField

    property string label
    property real limit: 90
    property real example: 48.1374
    property string decimalPoint: "."
    property color textColor: "white"
    property int inputMethodHints: Qt.ImhFormattedNumbersOnly
    // The degrees the text stands for: not-a-number while it is empty or
    // refused.
    readonly property real degrees: _degrees === undefined ? NaN : _degrees
    readonly property bool refused: field.text.length > 0 && _degrees === undefined
    // Marked once the user is done with a refused text (Return, or the focus
    // elsewhere), not while a number is on its way ("-", "48,").
    readonly property bool marked: refused && (_finished || !field.activeFocus)
    readonly property alias field: field
    property alias fieldName: field.objectName

    // Read in the text's own change handler, so that edited() reports
    // what the text now says.
    property var _degrees: undefined
    property bool _finished: false
    property bool _showing: false

    // The user changed the text: degrees is what it now stands for.
    signal edited()

    // Shows degrees without reading them back, so that the value stays exact
    // and the text takes the locale's decimal mark.
    function show(value) {
        _showing = true;
        field.text = isFinite(value) ? NumberText.decimalText(value, decimalPoint) : "";
        _showing = false;
        _finished = false;
    }

    spacing: 5 * Velkit.displayScaleFactor

    XFormText {
        width: parent.width
        text: qsTr("%1 (degrees from -%2 to %2)").arg(coordinateField.label).arg(coordinateField.limit)
        color: coordinateField.textColor
        font.pointSize: 13
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    XFormTextField {
        id: field

        width: parent.width
        placeholderText: qsTr("for example %1").arg(NumberText.decimalText(coordinateField.example,
                                                                            coordinateField.decimalPoint))
        actionEnabled: true
        inputMethodHints: coordinateField.inputMethodHints
        refused: coordinateField.marked

        onTextChanged: {
            coordinateField._degrees = NumberText.degreesValue(text, coordinateField.limit, coordinateField.decimalPoint);
            coordinateField._finished = false;
            if (!coordinateField._showing) {
                coordinateField.edited();
            }
        }
        onEditingFinished: coordinateField._finished = true
        onAction: text = ""
    }

    Rectangle {
        objectName: "invalidMessage"
        width: parent.width
        height: messageText.height + 6 * Velkit.displayScaleFactor
        visible: coordinateField.marked
        color: xform.style.inputErrorTextColor
        radius: 3 * Velkit.displayScaleFactor

        XFormText {
            id: messageText

            objectName: "invalidMessageText"
            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                margins: 5 * Velkit.displayScaleFactor
            }
            text: qsTr("<b>%1</b> input is invalid").arg(coordinateField.label)
            color: "white"
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
    }
}
