import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit.Controls 1.0

import "../media"
import "XFormChoiceRules.js" as ChoiceRules

// One choice of a select-one question: its image, its radio button with the
// label and its audio, in one row. The selection lives in the shared
// radioGroup: the button shows whether the group holds this choice, and a
// click picks the choice, or clears the selection when it held it already.
RowLayout {
    id: radioControl

    property var label
    property var value
    property string appearance
    property var binding
    property XFormRadioGroup radioGroup

    readonly property bool compact: appearance === "compact" || appearance === "quickcompact"
    readonly property bool likert: appearance === "likert"
    readonly property string imageSource: (xform.language, xform.mediaValue(label, "image"))
    readonly property string audioSource: (xform.language, xform.mediaValue(label, "audio"))
    readonly property alias radioButton: radioButton

    Layout.fillWidth: true
    Layout.preferredWidth: xform.style.gridColumnWidth
    Layout.alignment: likert ? Qt.AlignTop : Qt.AlignLeft | Qt.AlignVCenter
    layoutDirection: xform.languageDirection
    clip: true

    Loader {
        objectName: "imageButtonLoader"
        active: radioControl.imageSource > ""
        visible: active
        Layout.preferredWidth: xform.style.imageButtonSize
        Layout.preferredHeight: xform.style.imageButtonSize

        sourceComponent: ImageButton {
            source: radioControl.imageSource
            pressedColor: "transparent"
            hoverColor: "transparent"
            glowColor: "transparent"

            onClicked: xform.popoverStackView.push({
                "item": valuesPreview,
                "properties": { "values": radioControl.label }
            })
        }
    }

    XFormRadioButton {
        id: radioButton

        objectName: "radioButton"
        Layout.fillWidth: true
        text: radioControl.compact && radioControl.imageSource > ""
              ? "" : (xform.language, String(xform.textValue(radioControl.label)))
        orientation: radioControl.likert ? Qt.Vertical : Qt.Horizontal
        enabled: !(radioGroup && radioGroup.readOnly)
        checked: isSelected()

        onClicked: {
            if (!radioGroup) {
                return;
            }
            if (checked) {
                radioGroup.value = radioControl.value;
                radioGroup.label = radioControl.label;
            } else if (isSelected()) {
                radioGroup.value = undefined;
                radioGroup.label = undefined;
            }
            // A click breaks the binding of checked; the group's value holds.
            checked = isSelected();
        }
    }

    Loader {
        objectName: "audioButtonLoader"
        active: radioControl.audioSource > ""
        visible: active
        Layout.preferredWidth: xform.style.playButtonSize
        Layout.preferredHeight: xform.style.playButtonSize

        sourceComponent: XFormAudioButton {
            Component.onCompleted: audio.source = Qt.binding(function () { return radioControl.audioSource; })
        }
    }

    Connections {
        target: radioGroup

        function onValueChanged() {
            radioButton.checked = radioControl.isSelected();
        }
    }

    function isSelected() {
        return !!radioGroup && ChoiceRules.selects(radioGroup.value, value);
    }
}
