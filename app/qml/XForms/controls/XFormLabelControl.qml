import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "../media"

// A question's label: its text in the form's language with a red asterisk
// when an answer is required, its image (a click shows it full-screen) and
// a button playing its audio.
RowLayout {
    id: labelControl

    property bool required: false
    property var label
    property string value: String(xform.textValue(label)).trim()
    readonly property string labelText: (xform.language, value) + (required ? " <font color=\"red\">*</font>" : "")
    readonly property string imageSource: (xform.language, xform.mediaValue(label, "image"))
    readonly property string audioSource: (xform.language, xform.mediaValue(label, "audio"))

    anchors {
        left: parent.left
        right: parent.right
    }
    layoutDirection: xform.languageDirection

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 5 * Velkit.displayScaleFactor

        Text {
            Layout.fillWidth: true
            visible: text > ""
            text: labelControl.labelText
            color: xform.style.labelColor
            font {
                pointSize: xform.style.labelPointSize
                bold: xform.style.labelBold
                family: xform.style.labelFontFamily
            }
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            textFormat: Text.RichText
            onLinkActivated: xform.openLink(link)
        }

        Loader {
            Layout.fillWidth: true
            active: labelControl.imageSource > ""
            visible: active

            sourceComponent: Image {
                width: parent ? parent.width : 0
                source: labelControl.imageSource
                fillMode: Image.PreserveAspectFit

                MouseArea {
                    anchors.fill: parent
                    onClicked: xform.popoverStackView.push({
                        "item": valuesPreview,
                        "properties": { "values": labelControl.label }
                    })
                }
            }
        }
    }

    Loader {
        Layout.preferredWidth: xform.style.playButtonSize
        Layout.preferredHeight: xform.style.playButtonSize
        active: labelControl.audioSource > ""
        visible: active

        sourceComponent: XFormAudioButton {
            Component.onCompleted: audio.source = Qt.binding(function () { return labelControl.audioSource; })
        }
    }
}
