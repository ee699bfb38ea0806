import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/widgets"

TestCase {
    id: testCase

    name: "XFormStyle"

    Component {
        id: styleComponent

        XFormStyle {}
    }

    property var style

    function init() {
        Velkit.displayScaleFactor = 1;
        style = createTemporaryObject(styleComponent, testCase);
    }

    function cleanup() {
        // Back to the screen's own scale.
        Velkit.displayScaleFactor = 0;
    }

    function sizes() {
        return {
            groupLabel: style.groupLabelPointSize,
            label: style.labelPointSize,
            value: style.valuePointSize,
            hint: style.hintPointSize,
            input: style.inputPointSize,
            select: style.selectPointSize,
            title: style.titlePointSize,
            multiline: style.multilineTextHeight,
            signature: style.signatureHeight,
            gridColumn: style.gridColumnWidth,
            gridSpacing: style.gridSpacing,
            imageButton: style.imageButtonSize,
            playButton: style.playButtonSize
        };
    }

    // Text sizes follow the text scale only, widget sizes the display scale
    // (the image button both), with the fraction of whole sizes dropped.
    function test_sizes_data() {
        return [
            { tag: "defaults", text: 1, display: 1,
              sizes: { groupLabel: 18, label: 16, value: 15, hint: 12, input: 15, select: 15, title: 22,
                       multiline: 150, signature: 100, gridColumn: 125, gridSpacing: 5, imageButton: 40,
                       playButton: 30 } },
            { tag: "text scale 1.5", text: 1.5, display: 1,
              sizes: { groupLabel: 27, label: 24, value: 22.5, hint: 18, input: 22.5, select: 22.5, title: 22,
                       multiline: 150, signature: 100, gridColumn: 125, gridSpacing: 5, imageButton: 60,
                       playButton: 30 } },
            { tag: "display scale 1.5", text: 1, display: 1.5,
              sizes: { groupLabel: 18, label: 16, value: 15, hint: 12, input: 15, select: 15, title: 22,
                       multiline: 225, signature: 150, gridColumn: 187, gridSpacing: 7.5, imageButton: 60,
                       playButton: 45 } },
            { tag: "both scales 1.5", text: 1.5, display: 1.5,
              sizes: { groupLabel: 27, label: 24, value: 22.5, hint: 18, input: 22.5, select: 22.5, title: 22,
                       multiline: 225, signature: 150, gridColumn: 187, gridSpacing: 7.5, imageButton: 90,
                       playButton: 45 } }
        ];
    }

    function test_sizes(data) {
        style.textScaleFactor = data.text;
        Velkit.displayScaleFactor = data.display;
        compare(sizes(), data.sizes);
    }

    function test_colours() {
        // Black has no value to raise or lower.
        verify(Qt.colorEqual(style.groupLabelColor, "black"));
        verify(Qt.colorEqual(style.hintColor, "black"));

        style.textColor = Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1);
        verify(Qt.colorEqual(style.groupLabelColor, Qt.lighter(style.textColor, 1.25)));
        verify(Qt.colorEqual(style.hintColor, Qt.darker(style.textColor, 1.25)));
        verify(style.groupLabelColor.hsvValue > style.textColor.hsvValue);
        verify(style.hintColor.hsvValue < style.textColor.hsvValue);
    }

    // A text colour reaches every text that follows it, but not the input
    // text; an assigned colour stops following it.
    function test_textColour() {
        style.textColor = "darkgreen";
        ["labelColor", "valueColor", "selectTextColor"].forEach(function (name) {
            verify(Qt.colorEqual(style[name], "darkgreen"), name);
        });
        verify(Qt.colorEqual(style.inputTextColor, "black"));

        style.labelColor = "red";
        style.textColor = "navy";
        verify(Qt.colorEqual(style.labelColor, "red"));
        verify(Qt.colorEqual(style.valueColor, "navy"));
    }

    function test_fontFamilies() {
        var families = ["titleFontFamily", "menuFontFamily", "groupLabelFontFamily", "labelFontFamily",
                        "valueFontFamily", "hintFontFamily", "inputFontFamily", "selectFontFamily",
                        "keyFontFamily", "calendarFontFamily"];
        families.forEach(function (name) {
            compare(style[name], "", name);
        });
        style.fontFamily = "DejaVu Serif";
        families.forEach(function (name) {
            compare(style[name], "DejaVu Serif", name);
        });
    }

    function test_constants() {
        verify(Qt.colorEqual(style.backgroundColor, "transparent"));
        verify(Qt.colorEqual(style.titleBackgroundColor, "#408c31"));
        verify(Qt.colorEqual(style.buttonColor, "#606060"));
        verify(Qt.colorEqual(style.inputBorderColor, "#999999"));
        compare(style.backgroundImage, "");
        compare(style.backgroundImageFillMode, Image.PreserveAspectCrop);
        compare(style.groupLabelBold, true);
        compare(style.labelBold, false);
        compare(style.signaturePenWidth, 3);
    }
}
