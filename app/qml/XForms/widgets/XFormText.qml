import QtQuick 2.15

// A text in the form's font.
Text {
    font.family: xform.style.fontFamily
}
