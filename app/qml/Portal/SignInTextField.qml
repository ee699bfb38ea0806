import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A full-width text field of the sign-in forms: 18 pt, drawn with Qt's own
// text rendering, black text unless the form colours it.
TextField {
    property string fontFamily
    property color textColor: "black"

    activeFocusOnTab: true
    font.pointSize: 18
    font.family: fontFamily
    style: TextFieldStyle {
        textColor: control.textColor
        renderType: Text.QtRendering
    }
}
