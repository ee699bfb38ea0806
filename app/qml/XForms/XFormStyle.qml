import QtQuick 2.3

// The text style of a form: font family, colours and point sizes of group
// labels, labels, hints and input, each size scaled by textScaleFactor.
Item {
    property real textScaleFactor: 1.0
    property string fontFamily

    property color textColor: "black"
    property color titleTextColor: "white"
    property color titleBackgroundColor: "#408c31"
    property real titlePointSize: 22
    property string titleFontFamily: fontFamily
    property string menuFontFamily: fontFamily

    property real groupLabelPointSize: 18 * textScaleFactor
    property color groupLabelColor: Qt.lighter(textColor, 1.25)
    property bool groupLabelBold: true
    property string groupLabelFontFamily: fontFamily

    property real labelPointSize: 16 * textScaleFactor
    property color labelColor: textColor
    property bool labelBold: false
    property string labelFontFamily: fontFamily

    property real hintPointSize: 12 * textScaleFactor
    property color hintColor: Qt.darker(textColor, 1.25)
    property bool hintBold: false
    property string hintFontFamily: fontFamily

    property real inputPointSize: 15 * textScaleFactor
    property color inputTextColor: "black"
    property bool inputBold: false
    property string inputFontFamily: fontFamily

    visible: false
}
