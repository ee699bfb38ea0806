import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A text field drawing black text; the frame is the platform's.
TextField {
    style: TextFieldStyle {
        textColor: "black"
        renderType: Text.QtRendering
    }
}
