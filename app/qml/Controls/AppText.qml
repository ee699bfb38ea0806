import QtQuick 2.5

// A text in the application's font family.
Text {
    font.family: app.fontFamily
}
