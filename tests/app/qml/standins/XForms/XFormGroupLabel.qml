import QtQuick 2.15

// Stands in for the group header until it is built.
Text {
    property var label
    readonly property string labelText: String(xform.textValue(label)).trim()

    width: parent.width
    text: labelText
}
