import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit.Controls 1.0

import "../media"

// One choice of a select-multiple question: its image, its check box with
// the label and its audio, in one row a grid column wide. The owner keeps
// the question's value and follows checkBox's checked state.
RowLayout {
    id: checkControl

    property var label
    property var value
    property string appearance
    property var binding
    // Set by the owner of a read-only question: the user cannot toggle.
    property bool readOnly: false
    property bool compact: appearance === "compact" || appearance === "quickcompact"
    readonly property string imageSource: (xform.language, xform.mediaValue(label, "image"))
    readonly property string audioSource: (xform.language, xform.mediaValue(label, "audio"))
    readonly property alias checkBox: checkBox

    Layout.preferredWidth: xform.style.gridColumnWidth
    Layout.maximumWidth: xform.style.gridColumnWidth
    layoutDirection: xform.languageDirection
    clip: true

    Loader {
        objectName: "imageButtonLoader"
        active: checkControl.imageSource > ""
        visible: active
        Layout.preferredWidth: xform.style.imageButtonSize
        Layout.preferredHeight: xform.style.imageButtonSize

        sourceComponent: ImageButton {
            source: checkControl.imageSource
            pressedColor: "transparent"
            hoverColor: "transparent"
            glowColor: "transparent"

            onClicked: xform.popoverStackView.push({
                "item": valuesPreview,
                "properties": { "values": checkControl.label }
            })
        }
    }

    XFormCheckBox {
        id: checkBox

        objectName: "checkBox"
        Layout.fillWidth: true
        text: checkControl.compact && checkControl.imageSource > ""
              ? "" : (xform.language, String(xform.textValue(checkControl.label)))
        enabled: !checkControl.readOnly
    }

    Loader {
        objectName: "audioButtonLoader"
        active: checkControl.audioSource > ""
        visible: active
        Layout.preferredWidth: xform.style.playButtonSize
        Layout.preferredHeight: xform.style.playButtonSize

        sourceComponent: XFormAudioButton {
            Component.onCompleted: audio.source = Qt.binding(function () { return checkControl.audioSource; })
        }
    }

    // Checks the box exactly when values holds this choice's name (strict
    // comparison); a change reaches the owner as a click's would.
    function setValue(values) {
        checkBox.checked = Array.isArray(values) && values.indexOf(value) >= 0;
    }
}
