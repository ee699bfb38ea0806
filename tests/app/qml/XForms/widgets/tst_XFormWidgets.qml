import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../../../../../app/qml/XForms/widgets"
import "../../support"

// The small widgets of the form view, placed in a stand-in of the view that
// offers them its style as xform.style.
Item {
    id: root

    width: 400
    height: 400

    AppStandIn {
        id: app
    }

    Item {
        id: xform

        property XFormStyle style: XFormStyle {}

        anchors.fill: parent
    }

    Component {
        id: faderComponent

        XFormFaderMessage {
            anchors.centerIn: parent
        }
    }

    Component {
        id: hoverButtonComponent

        XFormHoverButton {
            width: 40
            height: 40
            repeatInterval: 50
        }
    }

    Component {
        id: imageButtonComponent

        XFormImageButton {}
    }

    Component {
        id: textComponent

        XFormText {}
    }

    Component {
        id: paddingComponent

        XFormPaddingControl {}
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    SignalSpy {
        id: pressAndHoldSpy

        signalName: "pressAndHold"
    }

    SignalSpy {
        id: repeatSpy

        signalName: "repeat"
    }

    TestCase {
        id: testCase

        name: "XFormWidgets"
        when: windowShown

        function init() {
            xform.style.fontFamily = "";
            xform.style.buttonColor = "#606060";
            app.height = 532;
            [clickedSpy, pressAndHoldSpy, repeatSpy].forEach(function (spy) {
                spy.clear();
            });
        }

        function test_text() {
            var text = createTemporaryObject(textComponent, xform, { text: "Words" });
            compare(text.font.family, "");
            xform.style.fontFamily = "DejaVu Serif";
            compare(text.font.family, "DejaVu Serif");
        }

        // --- Fader message --------------------------------------------------

        function test_faderShowsAndFades() {
            var fader = createTemporaryObject(faderComponent, xform);
            verify(!fader.visible);
            compare(fader.kDefaultDuration, 3000);

            fader.show("Capturing image");
            verify(fader.visible);
            compare(fader.text, "Capturing image");
            verify(Qt.colorEqual(fader.textColor, "cyan"));
            verify(Qt.colorEqual(fader.border.color, "cyan"));
            compare(fader.width, fader.children[0].width * 1.2);
            // The default fade lasts three seconds.
            wait(300);
            verify(fader.visible);

            fader.show("", 100, "red");
            compare(fader.text, "Capturing image");
            verify(Qt.colorEqual(fader.textColor, "red"));
            tryCompare(fader, "visible", false, 3000);
            compare(fader.opacity, 0);
        }

        function test_faderRestartsAndHides() {
            var fader = createTemporaryObject(faderComponent, xform);
            fader.show("first", 200);
            // A second message while the first fades starts a new fade at
            // full opacity; a duration of 0 counts as none.
            fader.show("second", 0);
            compare(fader.opacity, 1);
            verify(Qt.colorEqual(fader.textColor, "cyan"));
            wait(300);
            verify(fader.visible);

            fader.hide();
            verify(!fader.visible);
            compare(fader.opacity, 0);

            fader.show("again", 100);
            verify(fader.visible);
            tryCompare(fader, "visible", false, 3000);
        }

        // --- Hover button -----------------------------------------------------

        function test_hoverButtonClick() {
            var button = createTemporaryObject(hoverButtonComponent, xform);
            clickedSpy.target = button;
            pressAndHoldSpy.target = button;
            repeatSpy.target = button;
            mouseClick(button);
            compare(clickedSpy.count, 1);
            compare(pressAndHoldSpy.count, 0);
            compare(repeatSpy.count, 0);
        }

        // Held down, the button repeats until the pointer leaves it; the
        // release then is no click.
        function test_hoverButtonRepeats() {
            var button = createTemporaryObject(hoverButtonComponent, xform);
            clickedSpy.target = button;
            pressAndHoldSpy.target = button;
            repeatSpy.target = button;

            mousePress(button);
            pressAndHoldSpy.wait(3000);
            compare(pressAndHoldSpy.count, 1);
            tryVerify(function () { return repeatSpy.count >= 3; }, 3000);

            mouseMove(button, 100, 100);
            var repeats = repeatSpy.count;
            wait(200);
            compare(repeatSpy.count, repeats);

            mouseRelease(button, 100, 100);
            compare(clickedSpy.count, 0);
            compare(pressAndHoldSpy.count, 1);
        }

        // The first repeat comes at once, not after the interval.
        function test_hoverButtonStopsOnRelease() {
            var button = createTemporaryObject(hoverButtonComponent, xform, { repeatInterval: 5000 });
            repeatSpy.target = button;
            pressAndHoldSpy.target = button;
            clickedSpy.target = button;
            mousePress(button);
            pressAndHoldSpy.wait(3000);
            tryCompare(repeatSpy, "count", 1, 2000);
            mouseRelease(button);
            wait(200);
            compare(repeatSpy.count, 1);
            compare(clickedSpy.count, 0);
        }

        // --- Image button -------------------------------------------------------

        function test_imageButtonTint() {
            var button = createTemporaryObject(imageButtonComponent, xform);
            verify(Qt.colorEqual(button.color, "#606060"));
            xform.style.buttonColor = "orange";
            verify(Qt.colorEqual(button.color, "orange"));

            var white = createTemporaryObject(imageButtonComponent, xform, { color: "white" });
            xform.style.buttonColor = "navy";
            verify(Qt.colorEqual(white.color, "white"));
            verify(Qt.colorEqual(button.color, "navy"));

            verify(Qt.colorEqual(button.hoverColor, "transparent"));
            verify(Qt.colorEqual(button.pressedColor, "transparent"));
            verify(Qt.colorEqual(button.glowColor, "transparent"));
        }

        function test_imageButtonClicks() {
            var button = createTemporaryObject(imageButtonComponent, xform);
            clickedSpy.target = button;
            mouseClick(button);
            compare(clickedSpy.count, 1);
            button.enabled = false;
            mouseClick(button);
            compare(clickedSpy.count, 1);
        }

        // --- Padding --------------------------------------------------------------

        function test_padding() {
            var column = createTemporaryQmlObject("import QtQuick 2.15; Column { width: 300 }", xform);
            var padding = createTemporaryObject(paddingComponent, column);
            compare(padding.height, 532 / 3);
            compare(padding.width, 300);
            compare(padding.text, "");
            app.height = 900;
            compare(padding.height, 300);
            app.height = 300;
            compare(padding.height, 100);
        }
    }
}
