import QtQuick 2.15

// Stands in for the question label until it is built.
Text {
    property bool required: false
    property var label
    property string value: String(xform.textValue(label)).trim()

    width: parent.width
    text: value
}
