import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

import Terrix.Velkit.Controls 1.0

// A single-line text field in the form's input font and colours with an
// optional action button at its end (a clear button unless actionImage says
// otherwise). It knows nothing of the form data: its user decides what the
// text means and what the action does.
TextField {
    id: textField

    property bool actionEnabled: false
    property bool actionIfReadOnly: false
    property string actionImage: "../images/clear.png"
    property bool actionVisible: text > "" && (!readOnly || actionIfReadOnly)
    property bool altTextColor: false
    // Its user refuses the text although the field takes it.
    property bool refused: false
    property int layoutDirection: xform.languageDirection

    readonly property alias actionButtonLoader: actionButtonLoader
    // Room that the text keeps clear of the button, and at an end without it.
    readonly property real buttonMargin: actionButtonLoader.width + actionButtonLoader.anchors.margins * 1.5
    // The style's text input goes first when the field is destroyed, taking
    // contentHeight with it.
    readonly property real endMargin: (typeof contentHeight === "number" ? contentHeight : 0) / 3
    readonly property bool rightToLeft: layoutDirection === Qt.RightToLeft
    // Letters shrink, down to half their size, so that a text longer than
    // the field shows whole instead of scrolling its beginning away (a date
    // in its long format at the program's narrow default width).
    property bool shrinkToFit: false
    property real fitScale: 1

    signal action()

    font {
        bold: xform.style.inputBold
        pointSize: xform.style.inputPointSize * fitScale
        family: xform.style.inputFontFamily
    }

    // The scale is worked out from the text at the full size and the room
    // between the paddings as they stand; smaller letters only widen that
    // room, so the text then fits.
    function fitText() {
        if (!shrinkToFit) {
            fitScale = 1;
            return;
        }
        var leftPadding = rightToLeft && actionButtonLoader.visible ? buttonMargin : endMargin;
        var rightPadding = !rightToLeft && actionButtonLoader.visible ? buttonMargin : endMargin;
        var room = width - leftPadding - rightPadding - 2;
        var natural = fullSizeText.advanceWidth;
        fitScale = room > 0 && natural > room ? Math.max(0.5, room / natural) : 1;
    }

    onTextChanged: Qt.callLater(fitText)
    onWidthChanged: Qt.callLater(fitText)
    onShrinkToFitChanged: Qt.callLater(fitText)

    TextMetrics {
        id: fullSizeText

        text: textField.text
        font {
            bold: xform.style.inputBold
            pointSize: xform.style.inputPointSize
            family: xform.style.inputFontFamily
        }
    }

    style: TextFieldStyle {
        renderType: Text.QtRendering
        textColor: !control.acceptableInput || control.refused ? xform.style.inputErrorTextColor
                 : control.altTextColor ? xform.style.inputAltTextColor
                 : xform.style.inputTextColor
        font: control.font
        padding {
            left: control.rightToLeft && actionButtonLoader.visible ? control.buttonMargin : control.endMargin
            right: !control.rightToLeft && actionButtonLoader.visible ? control.buttonMargin : control.endMargin
        }
    }

    Loader {
        id: actionButtonLoader

        objectName: "actionButtonLoader"
        active: false
        visible: active && textField.actionVisible
        width: height
        anchors {
            top: parent.top
            bottom: parent.bottom
            margins: 5
        }

        sourceComponent: ImageButton {
            objectName: "actionButton"
            source: textField.actionImage
            pressedColor: "transparent"
            hoverColor: "transparent"
            glowColor: "transparent"

            onClicked: textField.action()
        }
    }

    onLayoutDirectionChanged: anchorButton()

    onLengthChanged: {
        if (actionEnabled && length > 0 && (!readOnly || actionIfReadOnly)) {
            actionButtonLoader.active = true;
        }
    }

    Component.onCompleted: {
        anchorButton();
        if (actionVisible) {
            actionButtonLoader.active = true;
        }
    }

    function anchorButton() {
        actionButtonLoader.anchors.left = undefined;
        actionButtonLoader.anchors.right = undefined;
        if (layoutDirection === Qt.RightToLeft) {
            actionButtonLoader.anchors.left = textField.left;
        } else {
            actionButtonLoader.anchors.right = textField.right;
        }
    }
}
