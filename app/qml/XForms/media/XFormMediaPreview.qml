import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../widgets"

// A label's picture over the whole form, with the label's text as title and
// a button that plays the label's sound. Clicks and wheel turns stop here.
Rectangle {
    id: preview

    // The label object whose media are shown.
    property var values

    readonly property alias previewImage: previewImage
    readonly property alias titleText: titleText
    readonly property alias audioButton: audioButton

    color: "#D0000000"

    Image {
        id: previewImage

        anchors {
            fill: parent
            margins: 2 * Velkit.displayScaleFactor
        }
        source: preview.values ? xform.mediaValue(preview.values, "image") : ""
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
        }
        onWheel: {
        }
    }

    RowLayout {
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }

        ImageButton {
            id: backButton

            objectName: "backButton"
            Layout.preferredWidth: 35 * Velkit.displayScaleFactor
            Layout.preferredHeight: 35 * Velkit.displayScaleFactor
            source: "../images/back.png"

            onClicked: {
                if (preview.parent && preview.parent.pop) {
                    preview.parent.pop();
                }
            }
        }

        XFormText {
            id: titleText

            Layout.fillWidth: true
            text: xform.textValue(preview.values, xform.textValue(preview.values, "", "short"), "long")
            color: "white"
            font.pointSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        XFormAudioButton {
            id: audioButton

            Layout.preferredWidth: 25 * Velkit.displayScaleFactor
            Layout.preferredHeight: 25 * Velkit.displayScaleFactor
            audio.source: preview.values ? xform.mediaValue(preview.values, "audio") : ""
        }
    }
}
