import QtQuick 2.5

// The styled button in the application's font family.
StyledButton {
    fontFamily: app.fontFamily
}
