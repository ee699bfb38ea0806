import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/Controls"
import "../support"
import "../support/Colours.js" as Colours

Item {
    id: root

    width: 400
    height: 300

    AppStandIn {
        id: app
    }

    Component {
        id: buttonComponent

        StyledButton {
            width: 160
            height: 40
            text: "Send"
        }
    }

    Component {
        id: appButtonComponent

        AppButton {
            text: "A"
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

TestCase {
    name: "StyledButton"
    when: windowShown

    function makeButton(properties) {
        var button = createTemporaryObject(buttonComponent, root, properties || {});
        activatedSpy.clear();
        activatedSpy.target = button;
        clickedSpy.clear();
        clickedSpy.target = button;
        return button;
    }

    function compareColour(actual, expected) {
        verify(Colours.same(actual, expected), Colours.describe(actual, expected));
    }

    function part(button, name) {
        var item = findChild(button, name);
        verify(item, name);
        return item;
    }

    function test_defaults() {
        var button = makeButton();
        compare(button.textPointSize, 13);
        compareColour(button.backgroundColor, "#fefefe");
        compareColour(button.textColor, "#000000");
        compareColour(button.borderColor, "#a6a8ab");
        compareColour(button.disabledBackgroundColor, button.backgroundColor);
        compareColour(button.hoveredTextColor, button.textColor);
        compareColour(button.pressedTextColor, button.hoveredTextColor);
        compare(button.activateDelay, 0);
        compareColour(button.activateColor, "#ff4a4d");
        compare(button.radius, 20);
        compare(button.labelSpacing, Math.floor(5 * Velkit.displayScaleFactor));
        compare(button.progress, 0);
        verify(button.activeFocusOnPress);
        compare(part(button, "buttonBackground").implicitWidth, 110);
        compare(part(button, "buttonBackground").radius, 20);
        compare(part(button, "buttonBackground").border.width, 1);
    }

    // Colours per state, pressed before hovered; the style draws them.
    function test_stateColours() {
        var button = makeButton({ textColor: "navy", hoveredTextColor: "teal", pressedTextColor: "purple" });
        var background = part(button, "buttonBackground");
        var label = part(button, "labelText");

        compareColour(background.color, "#fefefe");
        compareColour(label.color, "navy");

        mouseMove(button, 80, 20);
        tryCompare(button, "hovered", true);
        compareColour(background.color, "#e1f0fb");
        compareColour(label.color, "teal");

        mousePress(button, 80, 20);
        compareColour(background.color, "#90cdf2");
        compareColour(label.color, "purple");
        mouseRelease(button, 80, 20);

        button.enabled = false;
        compareColour(background.color, "#fefefe");
        compareColour(label.color, "#d3d3d3");
        compareColour(background.border.color, "#a9a9a9");
        button.enabled = true;
        compareColour(background.border.color, "#a6a8ab");
    }

    function test_defaultButtonHasTwoPixelBorder() {
        var button = makeButton({ isDefault: true });
        compare(part(button, "buttonBackground").border.width, 2);
    }

    function test_iconTakesLabelColour() {
        var button = makeButton({ iconSource: Qt.resolvedUrl("../../../../app/qml/template/images/back.png"),
                                  textColor: "navy" });
        var overlay = part(button, "iconOverlay");
        compareColour(overlay.color, "navy");
        button.enabled = false;
        compareColour(overlay.color, "#d3d3d3");
        verify(overlay.parent.visible);
        button.iconSource = "";
        verify(!overlay.parent.visible);
    }

    function test_longLabelShrinksToEightPointsThenElides() {
        var button = makeButton({ width: 80, text: "A label far too long for such a small button" });
        var label = part(button, "labelText");
        compare(label.fontSizeMode, Text.Fit);
        compare(label.minimumPointSize, 8);
        compare(label.elide, Text.ElideRight);
        verify(label.truncated);
    }

    // Without a delay a press activates at once; the next press only
    // unchecks; the third activates again. The toggling of `checked` is the
    // behaviour callers rely on.
    function test_immediateActivationTogglesChecked() {
        var button = makeButton();
        var fill = part(button, "activationFill");

        mousePress(button, 80, 20);
        tryCompare(button, "progress", 1);
        compare(button.checked, true);
        compare(activatedSpy.count, 1);
        verify(button.activeFocus);
        verify(!fill.visible);
        mouseRelease(button, 80, 20);
        compare(button.checked, true);
        compare(clickedSpy.count, 1);

        mousePress(button, 80, 20);
        compare(button.checked, false);
        compare(button.progress, 0);
        mouseRelease(button, 80, 20);
        wait(20);
        compare(button.progress, 0);
        compare(activatedSpy.count, 1);
        compare(clickedSpy.count, 2);

        mouseClick(button, 80, 20);
        tryCompare(button, "checked", true);
        compare(activatedSpy.count, 2);
    }

    // Held part of the delay and let go, the level drains at 0.3 times the
    // delay per full level; a press at 0.2 fills the rest in 0.8 times it.
    function test_pressAndHoldTimings() {
        var button = makeButton({ activateDelay: 1500 });
        var animation = part(button, "numberAnimation");
        var behavior = part(button, "progressBehavior");

        mousePress(button, 80, 20);
        compare(animation.duration, 1500);
        tryVerify(function () { return button.progress > 0.3; }, 3000, "the level does not rise");
        var level = button.progress;
        verify(level < 0.95, "level " + level);
        mouseRelease(button, 80, 20);
        fuzzyCompare(animation.duration, 450 * level, 1);
        tryCompare(button, "progress", 0, 1000);
        compare(activatedSpy.count, 0);
        compare(button.checked, false);

        behavior.enabled = false;
        button.progress = 0.2;
        behavior.enabled = true;
        mousePress(button, 80, 20);
        compare(animation.duration, 1200);
        tryCompare(button, "progress", 1, 2000);
        compare(button.checked, true);
        compare(activatedSpy.count, 1);
        mouseRelease(button, 80, 20);
    }

    // The fill shows only while it is wider than the pill's rounded ends.
    function test_activationFillHiddenWhileNarrowerThanCorners() {
        var button = makeButton({ activateDelay: 1000 });
        var fill = part(button, "activationFill");
        var behavior = part(button, "progressBehavior");
        behavior.enabled = false;

        button.progress = 0.2;
        compare(fill.width, 32);
        verify(!fill.visible);
        button.progress = 0.3;
        verify(fill.visible);
        compareColour(fill.color, "#ff4a4d");
        button.activateDelay = 0;
        verify(!fill.visible);
    }

    function test_checkingFromOutsideActivatesOnceWithoutAnimation() {
        var button = makeButton({ activateDelay: 1500 });
        button.checked = true;
        compare(button.progress, 1);
        compare(activatedSpy.count, 1);
        button.checked = false;
        compare(button.progress, 0);
        compare(activatedSpy.count, 1);
    }

    function test_appButtonTakesApplicationFont() {
        var button = createTemporaryObject(appButtonComponent, root);
        compare(button.fontFamily, app.fontFamily);
        compare(part(button, "labelText").font.family, app.fontFamily);
    }
}
}
