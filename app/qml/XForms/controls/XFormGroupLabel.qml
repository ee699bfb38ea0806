import QtQuick 2.15

import Terrix.Velkit 1.0

// The header of a group or repeat: its label in the form's language and the
// label's image (a click shows it full-screen). Links in a header do nothing.
Column {
    id: groupLabel

    property var label
    readonly property string labelText: (xform.language, String(xform.textValue(label)).trim())
    readonly property string imageSource: (xform.language, xform.mediaValue(label, "image"))

    width: parent ? parent.width : 0
    spacing: 5 * Velkit.displayScaleFactor

    Text {
        width: parent.width
        visible: text > ""
        text: groupLabel.labelText
        color: xform.style.groupLabelColor
        font {
            pointSize: xform.style.groupLabelPointSize
            bold: xform.style.groupLabelBold
            family: xform.style.groupLabelFontFamily
        }
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        textFormat: Text.RichText
    }

    Loader {
        width: parent.width
        active: groupLabel.imageSource > ""
        visible: active

        sourceComponent: Image {
            width: parent ? parent.width : 0
            source: groupLabel.imageSource
            fillMode: Image.PreserveAspectFit

            MouseArea {
                anchors.fill: parent
                onClicked: xform.popoverStackView.push({
                    "item": valuesPreview,
                    "properties": { "values": groupLabel.label }
                })
            }
        }
    }
}
