import QtQuick 2.15

import "../widgets"

// Two fields for typing a latitude and a longitude. The panel holds no
// values: it shows and edits `latitude` and `longitude` of the object in
// whose scope it is placed.
Column {
    spacing: 5
    anchors {
        left: parent.left
        right: parent.right
        top: parent.top
        margins: 5
    }

    Text {
        width: parent.width
        text: qsTr("Latitude")
        color: xform.style.textColor
    }

    XFormTextField {
        objectName: "latitudeField"
        width: parent.width
        text: latitude
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: DoubleValidator {
            bottom: -90
            top: 90
            notation: DoubleValidator.StandardNotation
        }

        onEditingFinished: latitude = Number(text)
    }

    Text {
        width: parent.width
        text: qsTr("Longitude")
        color: xform.style.textColor
    }

    XFormTextField {
        objectName: "longitudeField"
        width: parent.width
        text: longitude
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: DoubleValidator {
            bottom: -180
            top: 180
            notation: DoubleValidator.StandardNotation
        }

        onEditingFinished: longitude = Number(text)
    }
}
