import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "../media"

// A hint below a question's (or group's) label: its text in the form's
// language and a button playing its audio. Hints show no image.
RowLayout {
    id: hintControl

    property var hint
    readonly property string hintText: (xform.language, String(xform.textValue(hint)).trim())
    readonly property string audioSource: (xform.language, xform.mediaValue(hint, "audio"))

    anchors {
        left: parent.left
        right: parent.right
    }
    layoutDirection: xform.languageDirection

    Text {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: text > ""
        text: hintControl.hintText
        color: xform.style.hintColor
        font {
            pointSize: xform.style.hintPointSize
            bold: xform.style.hintBold
            family: xform.style.hintFontFamily
        }
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        textFormat: Text.RichText
        onLinkActivated: xform.openLink(link)
    }

    Loader {
        Layout.preferredWidth: xform.style.playButtonSize
        Layout.preferredHeight: xform.style.playButtonSize
        active: hintControl.audioSource > ""
        visible: active

        sourceComponent: XFormAudioButton {
            Component.onCompleted: audio.source = Qt.binding(function () { return hintControl.audioSource; })
        }
    }
}
