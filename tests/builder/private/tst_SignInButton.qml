import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// The sign-in button on a portal that records what it is asked: its texts,
// its colours and what a click does, on line and off line, with and without
// a portal. Its drawn pixels are checked under Xvfb (separate/).
TestCase {
    id: testCase

    name: "SignInButton"
    width: 300
    height: 100
    visible: true
    when: windowShown

    Component {
        id: portalComponent

        QtObject {
            property bool signedIn: false
            property var user: null
            property var calls: []

            function signIn() { calls.push("signIn"); }
            function signOut() { calls.push("signOut"); }
        }
    }

    Component {
        id: buttonComponent

        SignInButton {
            x: 10
            y: 10
        }
    }

    function makeButton(portal, online) {
        var button = createTemporaryObject(buttonComponent, testCase, { portal: portal, isOnline: online });
        // The pointer away from the button, so nothing starts hovered.
        mouseMove(testCase, testCase.width - 1, testCase.height - 1);
        waitForRendering(button);
        return button;
    }

    function background(button) {
        return String(findChild(button, "signInBackground").color);
    }

    function messagesWith(text) {
        return consoleLog.messages.filter(function (line) { return line.indexOf(text) >= 0; });
    }

    function test_states_data() {
        return [
            { tag: "signed out, on line", signedIn: false, online: true, enabled: true, text: "Sign in",
              tooltip: "Sign in to Terrix Online", label: "#ffffff", background: "#e98d32", call: "signIn" },
            { tag: "signed in, on line", signedIn: true, online: true, enabled: true, text: "Sign out",
              tooltip: "Sign out surveyor", label: "#696969", background: "#d3d3d3", call: "signOut" },
            { tag: "signed in, off line", signedIn: true, online: false, enabled: true, text: "Sign out",
              tooltip: "Sign out surveyor", label: "#696969", background: "#d3d3d3", call: "signOut" },
            { tag: "signed out, off line", signedIn: false, online: false, enabled: false, text: "Sign in",
              tooltip: "Sign in to Terrix Online", label: "#808080", background: "#e98d32", call: "" }
        ];
    }

    function test_states(data) {
        var portal = portalComponent.createObject(testCase, { signedIn: data.signedIn,
            user: data.signedIn ? { "username": "surveyor" } : null });
        var button = makeButton(portal, data.online);
        compare(button.isSignedIn, data.signedIn);
        compare(button.enabled, data.enabled);
        compare(button.text, data.text);
        compare(button.tooltip, data.tooltip);
        var label = findChild(button, "signInLabel");
        compare(label.font.capitalization, Font.AllUppercase);
        compare(label.font.pointSize, 13);
        compare(String(label.color), data.label);
        compare(background(button), data.background);
        verify(button.width >= 110);

        consoleLog.clear();
        mouseClick(button);
        compare(portal.calls, data.call > "" ? [data.call] : []);
        if (data.call === "signIn")
            compare(messagesWith("portal.signIn()").length, 1);
        portal.destroy();
    }

    function test_pressDarkens() {
        var portal = portalComponent.createObject(testCase);
        var button = makeButton(portal, true);
        mousePress(button);
        compare(button.pressed, true);
        compare(background(button), "#e36b00");
        mouseMove(testCase, testCase.width - 1, testCase.height - 1);
        mouseRelease(testCase, testCase.width - 1, testCase.height - 1);
        portal.signedIn = true;
        mousePress(button);
        compare(background(button), "#a9a9a9");
        mouseMove(testCase, testCase.width - 1, testCase.height - 1);
        mouseRelease(testCase, testCase.width - 1, testCase.height - 1);
        compare(portal.calls, [], "a press released outside is no click");
        portal.destroy();
    }

    function test_followsThePortal() {
        var portal = portalComponent.createObject(testCase);
        var button = makeButton(portal, true);
        compare(button.text, "Sign in");
        portal.user = { "username": "publisher" };
        portal.signedIn = true;
        compare(button.text, "Sign out");
        compare(button.tooltip, "Sign out publisher");
        portal.signedIn = false;
        compare(button.text, "Sign in");
        portal.destroy();
    }

    function test_withoutPortal() {
        var button = makeButton(null, true);
        compare(button.isSignedIn, false);
        compare(button.username, "");
        compare(button.text, "Sign in");
        compare(background(button), "#e98d32");
        consoleLog.clear();
        mouseClick(button);
        compare(messagesWith("portal not set").length, 1);
    }
}
