import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/ButtonLook.js" as ButtonLook

// The styled controls: the image button's glow table, the styled button's
// colours and press-and-hold activation (timed by the bar's own progress,
// not by sleeps), and the label-value pair's bold inversion.
TestCase {
    id: testCase

    name: "StyledControls"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: imageButtonComponent

        ImageButton {
            x: 20
            y: 20
            source: "../../../builder/imports/Terrix/Loomcraft/Private/images/user-light.png"
            checkedColor: "blue"
            hoverColor: "green"
        }
    }

    Component {
        id: styledButtonComponent

        StyledButton {
            x: 20
            y: 100
            text: "Hold"
        }
    }

    Component {
        id: labelValueComponent

        Item {
            width: 200
            height: 40

            LabelValue {
                objectName: "pair"
                label: "Size"
                value: "A value long enough to need more than one line at this width, so it is elided"
            }
        }
    }

    Component {
        id: checkBoxComponent

        CheckBoxEx {
            x: 20
            y: 200
            text: "Keep &signed in"
        }
    }

    SignalSpy {
        id: activatedSpy

        signalName: "activated"
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    function away() {
        mouseMove(testCase, testCase.width - 1 - Math.random() * 5, testCase.height - 1);
    }

    function test_glowTable_data() {
        var colors = { "pressed": "p", "hover": "h", "checked": "c", "rest": "r" };
        return [
            { tag: "pressed wins over checked", args: [true, true, true, true], color: "p" },
            { tag: "pressed while disabled", args: [true, false, false, false], color: "p" },
            { tag: "hovered", args: [false, true, true, true], color: "h" },
            { tag: "hovered but disabled, checked", args: [false, false, true, true], color: "c" },
            { tag: "checked", args: [false, true, false, true], color: "c" },
            { tag: "at rest", args: [false, true, false, false], color: "r" }
        ].map(function (row) { row.colors = colors; return row; });
    }

    function test_glowTable(data) {
        compare(ButtonLook.glowColor(data.args[0], data.args[1], data.args[2], data.args[3], data.colors), data.color);
    }

    function test_imageButton() {
        away();
        var button = createTemporaryObject(imageButtonComponent, testCase);
        var glow = findChild(button, "buttonGlow");
        var area = findChild(button, "mouseArea");
        compare(glow.visible, false, "no glow at rest");
        button.checked = true;
        compare(glow.visible, true);
        compare(String(glow.color), "#0000ff");
        mousePress(button);
        compare(String(glow.color), "#d3d3d3", "pressed wins over checked");
        mouseRelease(button);
        compare(String(glow.color), "#008000", "hovered");
        compare(area.cursorShape, Qt.PointingHandCursor);

        clickedSpy.target = button;
        clickedSpy.clear();
        mouseClick(button);
        compare(clickedSpy.count, 1);
        button.enabled = false;
        compare(glow.visible, false, "disabled: no glow");
        compare(area.cursorShape, Qt.ArrowCursor);
        mouseClick(button);
        compare(clickedSpy.count, 1, "disabled: no click");
    }

    function test_buttonColors() {
        var colors = { "background": "b", "text": "t", "border": "o", "disabledBackground": "db",
                       "disabledText": "dt", "disabledBorder": "do", "hoveredBackground": "hb", "hoveredText": "ht",
                       "pressedBackground": "pb", "pressedText": "pt" };
        compare(ButtonLook.buttonColors(false, true, true, colors), { "background": "db", "text": "dt", "border": "do" });
        compare(ButtonLook.buttonColors(true, true, true, colors), { "background": "pb", "text": "pt", "border": "o" });
        compare(ButtonLook.buttonColors(true, false, true, colors), { "background": "hb", "text": "ht", "border": "o" });
        compare(ButtonLook.buttonColors(true, false, false, colors), { "background": "b", "text": "t", "border": "o" });
    }

    function test_progressDurations() {
        compare(ButtonLook.progressDuration(true, 1000, 0), 1000);
        compare(ButtonLook.progressDuration(true, 1000, 0.25), 750);
        compare(ButtonLook.progressDuration(false, 1000, 0.5), 150);
        compare(ButtonLook.progressDuration(true, 0, 0), 1);
        compare(ButtonLook.progressDuration(false, 0, 1), 1);
    }

    function test_holdToActivate() {
        away();
        var button = createTemporaryObject(styledButtonComponent, testCase, { activateDelay: 1000 });
        activatedSpy.target = button;
        activatedSpy.clear();

        mousePress(button);
        tryVerify(function () { return button.progress >= 0.5; }, 5000);
        mouseRelease(button);
        var reached = button.progress;
        verify(reached < 1);
        tryCompare(button, "progress", 0, 5000);
        compare(activatedSpy.count, 0, "let go early: nothing");
        compare(button.checked, false);

        mousePress(button);
        tryCompare(button, "checked", true, 5000);
        mouseRelease(button);
        compare(activatedSpy.count, 1);
        compare(button.progress, 1);
    }

    function test_delayZeroTogglesByPress() {
        away();
        var button = createTemporaryObject(styledButtonComponent, testCase);
        activatedSpy.target = button;
        activatedSpy.clear();
        mouseClick(button);
        tryCompare(button, "checked", true);
        compare(activatedSpy.count, 1);
        mouseClick(button);
        compare(button.checked, false);
        compare(button.progress, 0);
        compare(activatedSpy.count, 1);
        mouseClick(button);
        tryCompare(button, "checked", true);
        compare(activatedSpy.count, 2);
    }

    function test_checkedFromOutside() {
        var button = createTemporaryObject(styledButtonComponent, testCase, { activateDelay: 1000 });
        activatedSpy.target = button;
        activatedSpy.clear();
        button.checked = true;
        compare(button.progress, 1, "filled at once");
        compare(activatedSpy.count, 1);
        button.checked = false;
        compare(button.progress, 0, "emptied at once");
    }

    function test_styledButtonLook() {
        away();
        var button = createTemporaryObject(styledButtonComponent, testCase);
        var background = findChild(button, "buttonBackground");
        compare(String(background.color), "#fefefe");
        compare(background.border.width, 1);
        compare(findChild(button, "iconCell").visible, false, "no icon cell without an icon");
        button.isDefault = true;
        compare(background.border.width, 2);
        button.enabled = false;
        compare(String(findChild(button, "labelText").color), "#d3d3d3");
        compare(String(background.border.color), "#a9a9a9");
    }

    function test_labelValue() {
        var holder = createTemporaryObject(labelValueComponent, testCase);
        var pair = findChild(holder, "pair");
        var label = findChild(pair, "labelText");
        var value = findChild(pair, "valueText");
        compare(value.font.bold, true);
        compare(label.font.bold, false, "a bold value makes a regular label");
        compare(label.font.pointSize, 9);
        pair.font.bold = false;
        compare(label.font.bold, true);
        compare(value.lineCount, 1);
        verify(value.truncated, "elided on one line");
        compare(value.x, label.width + 5);
        compare(String(value.color), String(label.color));
    }

    function test_checkBoxEx() {
        var box = createTemporaryObject(checkBoxComponent, testCase);
        var label = findChild(box, "checkBoxLabel");
        compare(label.font.bold, false);
        verify(label.text.indexOf("Keep") === 0, label.text);
        verify(label.text.indexOf("&") < 0, "the mnemonic is marked, not shown: " + label.text);
        mouseClick(box);
        compare(box.checked, true);
    }
}
