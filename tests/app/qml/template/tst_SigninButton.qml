import QtQuick 2.9
import QtQuick.Dialogs 1.2
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/template"

// The sign-in button on a portal stand-in: what it reads in each state,
// what a click does, and its colours.
TestCase {
    id: testCase

    name: "SigninButton"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: portalStandIn

        QtObject {
            property bool signedIn: false
            property var user: null
            property var signOuts: []

            function signOut() {
                signOuts.push(arguments.length);
                signedIn = false;
                user = null;
            }
        }
    }

    Component {
        id: buttonComponent

        SigninButton {}
    }

    Component {
        id: dialogComponent

        Dialog {
            title: "Sign in"
        }
    }

    function makeButton(properties) {
        return createTemporaryObject(buttonComponent, testCase, properties);
    }

    function signedInPortal() {
        return createTemporaryObject(portalStandIn, testCase, { signedIn: true, user: { username: "surveyor" } });
    }

    function test_readsTheState_data() {
        return [
            { tag: "no portal, online", portal: "none", online: true, text: "Sign in",
              tooltip: "Sign in to Terrix Online", enabled: true, label: "white" },
            { tag: "no portal, offline", portal: "none", online: false, text: "Sign in",
              tooltip: "Sign in to Terrix Online", enabled: false, label: "gray" },
            { tag: "signed out, offline", portal: "out", online: false, text: "Sign in",
              tooltip: "Sign in to Terrix Online", enabled: false, label: "gray" },
            { tag: "signed in, offline", portal: "in", online: false, text: "Sign out",
              tooltip: "Sign out surveyor", enabled: true, label: "dimgray" },
            { tag: "signed in, online", portal: "in", online: true, text: "Sign out",
              tooltip: "Sign out surveyor", enabled: true, label: "dimgray" }
        ];
    }

    function test_readsTheState(data) {
        var portal = data.portal === "none" ? undefined : data.portal === "in" ? signedInPortal()
                                                                                : createTemporaryObject(portalStandIn, testCase);
        var button = makeButton({ portal: portal, isOnline: data.online });
        compare(button.text, data.text);
        compare(button.tooltip, data.tooltip);
        compare(button.enabled, data.enabled);
        var label = findChild(button, "label");
        verify(label, "label");
        compare(label.text, data.text);
        compare(label.font.capitalization, Font.AllUppercase);
        compare(label.font.pointSize, 13);
        verify(Qt.colorEqual(label.color, data.label), String(label.color));
    }

    function test_onlineStateIsTheNetworks() {
        compare(makeButton().isOnline, Velkit.network.isOnline);
    }

    function test_signedInWithoutAUserName() {
        var portal = createTemporaryObject(portalStandIn, testCase, { signedIn: true, user: {} });
        compare(makeButton({ portal: portal }).tooltip, "Sign out ");
    }

    function test_clickWithoutPortalOnlyLogs() {
        var dialog = createTemporaryObject(dialogComponent, testCase);
        var button = makeButton({ dialog: dialog, isOnline: true });
        consoleLog.clear();
        mouseClick(button);
        compare(consoleLog.messages, ["critical: portal not set"]);
        verify(!dialog.visible);
    }

    function test_clickSignsOutOrOpensTheDialog() {
        var portal = signedInPortal();
        var dialog = createTemporaryObject(dialogComponent, testCase);
        var button = makeButton({ portal: portal, dialog: dialog, isOnline: true });
        mouseClick(button);
        compare(portal.signOuts, [0]);
        verify(!dialog.visible);
        compare(button.text, "Sign in");

        mouseClick(button);
        verify(dialog.visible);
        compare(portal.signOuts, [0]);
        dialog.close();
    }

    function test_clickSignedOutWithoutDialogDoesNothing() {
        var portal = createTemporaryObject(portalStandIn, testCase);
        var button = makeButton({ portal: portal, isOnline: true });
        consoleLog.clear();
        mouseClick(button);
        compare(portal.signOuts, []);
        compare(consoleLog.messages, []);
    }

    function test_backgroundFollowsStateHoverAndFocus_data() {
        return [
            { tag: "signed out", signedIn: false, idle: "#e98d32", hover: "#e36b00", focus: "#e36b00" },
            { tag: "signed in", signedIn: true, idle: "lightgray", hover: "darkgray", focus: "darkgray" }
        ];
    }

    function test_backgroundFollowsStateHoverAndFocus(data) {
        var portal = data.signedIn ? signedInPortal() : createTemporaryObject(portalStandIn, testCase);
        var button = makeButton({ portal: portal, isOnline: true, x: 100, y: 100 });
        var background = findChild(button, "background");
        verify(background, "background");
        compare(background.implicitWidth, 110);
        compare(background.radius, 4);
        mouseMove(testCase, 10, 10);
        verify(Qt.colorEqual(background.color, data.idle), String(background.color));
        compare(background.border.width, 1);
        verify(Qt.colorEqual(background.border.color, "transparent"));
        mouseMove(button, button.width / 2, button.height / 2);
        tryVerify(function () { return Qt.colorEqual(background.color, data.hover); });
        button.forceActiveFocus();
        compare(background.border.width, 2);
        verify(Qt.colorEqual(background.border.color, data.focus));
    }
}
