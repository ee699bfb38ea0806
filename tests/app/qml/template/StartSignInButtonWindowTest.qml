import QtQuick 2.9
import QtTest 1.2

import "../../../../app/qml/template"

// The start page's button stands in for a ConfirmButton: it must look like
// one, pixel for pixel, in every state, and click as one does. Run in a real
// window, where the buttons can be grabbed.
Item {
    id: root

    width: 300
    height: 200

    TestCase {
        id: testCase

        name: "StartSignInButton"
        when: windowShown

        // The ConfirmButton reads the application's font family.
        QtObject {
            id: app

            property string fontFamily: ""
        }

        Component {
            id: confirmComponent

            ConfirmButton {
                text: "Sign In"
                textPointSize: 18
            }
        }

        Component {
            id: startComponent

            StartSignInButton {
                text: "Sign In"
                textPointSize: 18
                fontFamily: app.fontFamily
            }
        }

        // Each at whole-pixel places, where the two draw alike.
        function shotOf(component, state) {
            // The pointer away from where the button comes.
            mouseMove(root, root.width - 1, root.height - 1);
            var button = createTemporaryObject(component, root, { x: 10, y: 10 });
            if (state === "disabled")
                button.enabled = false;
            if (state === "keyboard focus") {
                button.forceActiveFocus(Qt.TabFocusReason);
                verify(button.keyboardFocus, "no ring drawn");
            }
            if (state === "hovered" || state === "pressed")
                mouseMove(button, button.width / 2, button.height / 2);
            if (state === "pressed")
                mousePress(button, button.width / 2, button.height / 2);
            waitForRendering(button);
            var shot = grabImage(button);
            verify(shot.width > 0 && shot.height > 0);
            if (state === "pressed")
                mouseRelease(button, button.width / 2, button.height / 2);
            // Gone before the next one is drawn in its place.
            button.visible = false;
            return { width: button.width, height: button.height, shot: shot };
        }

        function test_drawnAsAConfirmButton_data() {
            return [
                { tag: "normal" },
                { tag: "hovered" },
                { tag: "pressed" },
                { tag: "disabled" },
                { tag: "keyboard focus" }
            ];
        }

        function test_drawnAsAConfirmButton(data) {
            var expected = shotOf(confirmComponent, data.tag);
            var actual = shotOf(startComponent, data.tag);
            compare(actual.width, expected.width);
            compare(actual.height, expected.height);
            verify(actual.shot.equals(expected.shot), data.tag);
        }

        function test_clicks_data() {
            return [
                { tag: "mouse" },
                { tag: "space bar" },
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter }
            ];
        }

        function test_clicks(data) {
            var button = createTemporaryObject(startComponent, root);
            var clicks = signalSpy.createObject(button, { target: button, signalName: "clicked" });
            if (data.tag === "mouse") {
                mouseClick(button);
                verify(button.activeFocus);
            } else if (data.key) {
                button.forceActiveFocus();
                keyClick(data.key);
            } else {
                button.forceActiveFocus();
                keyPress(Qt.Key_Space);
                compare(clicks.count, 0);
                verify(button.pressed);
                keyRelease(Qt.Key_Space);
                verify(!button.pressed);
            }
            compare(clicks.count, 1);
        }

        Component {
            id: signalSpy

            SignalSpy {}
        }
    }
}
