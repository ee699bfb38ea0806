import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit.Controls 1.0

Item {
    id: root

    width: 200
    height: 200

    Component {
        id: buttonComponent

        ImageButton {
            x: 50
            y: 50
            source: "data/wide.png"
        }
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    SignalSpy {
        id: doubleClickedSpy

        signalName: "doubleClicked"
    }

    SignalSpy {
        id: pressAndHoldSpy

        signalName: "pressAndHold"
    }

    TestCase {
        name: "ImageButton"
        when: windowShown

        function makeButton(properties) {
            var button = createTemporaryObject(buttonComponent, root, properties || {});
            [clickedSpy, doubleClickedSpy, pressAndHoldSpy].forEach(function (spy) {
                spy.clear();
                spy.target = button;
            });
            mouseMove(root, 0, 0);
            return button;
        }

        function compareGlow(button, visible, colour) {
            compare(button.glow.visible, visible);
            if (visible)
                verify(Qt.colorEqual(button.glow.color, colour), "glow " + button.glow.color + " is not " + colour);
        }

        function test_defaults() {
            var button = makeButton();
            compare(button.width, 32);
            compare(button.height, 32);
            verify(Qt.colorEqual(button.color, "transparent"));
            verify(Qt.colorEqual(button.checkedColor, "#00b2ff"));
            verify(Qt.colorEqual(button.pressedColor, "lightgrey"));
            verify(Qt.colorEqual(button.hoverColor, "grey"));
            verify(Qt.colorEqual(button.glowColor, "transparent"));
            compare(button.glow.radius, 12);
            compare(button.glow.samples, 16);
            compare(button.glow.spread, 0.75);
            compareGlow(button, false);
        }

        // A 64 x 16 picture fits the 32 x 32 square as 32 x 8, centred.
        function test_pictureKeepsItsAspect() {
            var button = makeButton();
            tryCompare(button.image, "status", Image.Ready);
            compare(button.image.fillMode, Image.PreserveAspectFit);
            compare(button.image.paintedWidth, 32);
            compare(button.image.paintedHeight, 8);
            compare(button.image.verticalAlignment, Image.AlignVCenter);
        }

        function test_glowFollowsState() {
            var button = makeButton({ checked: true });
            compareGlow(button, true, "#00b2ff");
            mouseMove(button, 16, 16);
            compareGlow(button, true, "grey");
            mousePress(button, 16, 16);
            compareGlow(button, true, "lightgrey");
            mouseRelease(button, 16, 16);
            mouseMove(root, 0, 0);
            compareGlow(button, true, "#00b2ff");
            button.checked = false;
            compareGlow(button, false);
            button.glowColor = "orange";
            compareGlow(button, true, "orange");
        }

        function test_signalsAndCursorWhileEnabled() {
            var button = makeButton();
            var mouseArea = findChild(button, "mouseArea");
            mouseMove(button, 16, 16);
            compare(mouseArea.cursorShape, Qt.PointingHandCursor);
            mouseClick(button, 16, 16);
            compare(clickedSpy.count, 1);
            mouseDoubleClickSequence(button, 16, 16);
            compare(doubleClickedSpy.count, 1);
            mousePress(button, 16, 16);
            pressAndHoldSpy.wait(5000);
            mouseRelease(button, 16, 16);
            compare(pressAndHoldSpy.count, 1);
            mouseMove(root, 0, 0);
            compare(mouseArea.cursorShape, Qt.ArrowCursor);
        }

        // Disabled, the button still tracks the pointer but neither glows
        // nor signals, and shows the arrow cursor; enabling it under the
        // pointer shows the hover glow at once.
        function test_disabledButton() {
            var button = makeButton({ enabled: false, checked: true });
            var mouseArea = findChild(button, "mouseArea");
            compareGlow(button, false);
            mouseMove(button, 16, 16);
            compare(mouseArea.hovering, true);
            compareGlow(button, false);
            compare(mouseArea.cursorShape, Qt.ArrowCursor);
            mouseClick(button, 16, 16);
            mouseDoubleClickSequence(button, 16, 16);
            mousePress(button, 16, 16);
            compareGlow(button, false);
            wait(1000);
            mouseRelease(button, 16, 16);
            compare(clickedSpy.count, 0);
            compare(doubleClickedSpy.count, 0);
            compare(pressAndHoldSpy.count, 0);

            button.enabled = true;
            compareGlow(button, true, "grey");
            compare(mouseArea.cursorShape, Qt.PointingHandCursor);
            mouseMove(root, 0, 0);
            compare(mouseArea.hovering, false);
        }
    }
}
