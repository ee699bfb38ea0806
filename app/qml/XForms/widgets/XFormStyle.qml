import QtQuick 2.15

import Terrix.Velkit 1.0

// Every font, colour and size of one open form. Most members follow one of
// four bases (fontFamily, textColor, textScaleFactor and the framework's
// display scale), so changing a base restyles the whole form at once; a member
// assigned a value of its own stops following its base.
//
// Text sizes are points scaled by textScaleFactor only; widget sizes are
// design pixels scaled by the display scale, with the fraction dropped.
Item {
    property real textScaleFactor: 1.0
    property string fontFamily
    property color backgroundColor: "transparent"
    property color textColor: "black"
    property string backgroundImage
    property int backgroundImageFillMode: Image.PreserveAspectCrop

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

    property real valuePointSize: 15 * textScaleFactor
    property color valueColor: textColor
    property bool valueBold: false
    property string valueFontFamily: fontFamily

    property real hintPointSize: 12 * textScaleFactor
    property color hintColor: Qt.darker(textColor, 1.25)
    property bool hintBold: false
    property string hintFontFamily: fontFamily

    property color inputTextColor: "black"
    property color inputAltTextColor: "darkblue"
    property color inputBackgroundColor: "white"
    property color inputErrorTextColor: "red"
    property bool inputBold: false
    property real inputPointSize: 15 * textScaleFactor
    property string inputFontFamily: fontFamily
    property color inputBorderColor: "#999"

    property int multilineTextHeight: Math.floor(150 * Velkit.displayScaleFactor)

    property color selectTextColor: textColor
    property bool selectBold: false
    property real selectPointSize: 15 * textScaleFactor
    property color selectHighlightTextColor: "white"
    property color selectHighlightColor: "#2685fc"
    property string selectFontFamily: fontFamily

    property color signatureBackgroundColor: "white"
    property color signatureBorderColor: "lightgrey"
    property color signaturePenColor: "black"
    property real signaturePenWidth: 3
    property int signatureHeight: Math.floor(100 * Velkit.displayScaleFactor)

    property int gridColumnWidth: Math.floor(125 * Velkit.displayScaleFactor)
    property real gridSpacing: 5 * Velkit.displayScaleFactor
    property int imageButtonSize: Math.floor(40 * Velkit.displayScaleFactor * textScaleFactor)
    property int playButtonSize: Math.floor(30 * Velkit.displayScaleFactor)

    property color buttonColor: "#606060"

    property color keyColor: "#888"
    property color keyTextColor: "white"
    property color keyBorderColor: "#999"
    property color keyStyleColor: "grey"
    property string keyFontFamily: fontFamily

    property string calendarFontFamily: fontFamily
}
