import QtQuick 2.15

// Stands in for the hint until it is built.
Text {
    property var hint
    readonly property string hintText: String(xform.textValue(hint)).trim()

    width: parent.width
    text: hintText
}
