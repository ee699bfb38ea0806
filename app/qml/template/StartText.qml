import QtQuick 2.3

// A black 16-point text in the default font family.
Text {
    color: "black"
    font.pointSize: 16
}
