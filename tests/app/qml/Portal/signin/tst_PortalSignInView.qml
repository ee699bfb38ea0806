import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// The sign-in page against the portal stand-in: the banner, the built-in
// form, the portal's errors, the expired-password page and the portal switch.
TestCase {
    id: testCase

    name: "PortalSignInView"
    width: 480
    height: 640
    visible: true
    when: windowShown

    property var portal
    property var view

    function init() {
        standIn.clear();
        TestLog.clear();
        portal = createTemporaryObject(portalComponent, testCase);
        portal.portalUrl = standIn.url;
        portal.supportsOAuth = false;
        portal.name = "Stand-in Portal";
        // What earlier tests stored in the settings does not carry over.
        portal.username = "";
        portal.isPortal = false;
        portal.ignoreSslErrors = false;
        view = createTemporaryObject(viewComponent, testCase, { portal: portal });
        acceptedSpy.target = view;
        acceptedSpy.clear();
        errorSpy.target = portal;
        errorSpy.clear();
    }

    function find(name) {
        var item = findChild(view, name);
        verify(item, name);
        return item;
    }

    function form() {
        var loader = find("loader");
        tryVerify(function () { return loader.status === Loader.Ready; });
        return loader.item;
    }

    function typeInto(field, text) {
        field.text = text;
    }

    function typeKeys(field, text) {
        field.forceActiveFocus();
        for (var i = 0; i < text.length; i++)
            keyClick(text[i]);
        compare(field.text, text);
    }

    function test_withoutPortal() {
        var lone = createTemporaryObject(viewComponent, testCase);
        compare(lone.title, "Sign in to <Portal Name>");
        verify(!lone.busy);
        verify(!findChild(lone, "busyOverlay").visible);
    }

    function test_bannerFollowsPortal() {
        compare(view.title, "Sign in to Stand-in Portal");
        verify(!find("reasonText").visible);
        portal.signInReason = "To download surveys";
        compare(find("reasonText").text, "To download surveys");
        verify(find("reasonText").visible);

        portal.busy = true;
        compare(view.title, "Signing in to Stand-in Portal");
        verify(find("busyOverlay").visible);
        verify(!find("configButton").enabled);
        portal.busy = false;
        verify(find("configButton").enabled);
        verify(!find("unlockImage").visible);
        portal.ignoreSslErrors = true;
        verify(find("unlockImage").visible);
    }

    function test_loaderShowsTheMethod() {
        verify(form().hasOwnProperty("password"), "built-in form");
        portal.supportsOAuth = true;
        var oauth = form();
        verify(oauth.hasOwnProperty("authorizationUrl"), "OAuth view");
        compare(oauth.webView.url.toString(), portal.authorizationUrl + "&hidecancel=true");
        view.dialogStyle = true;
        compare(oauth.webView.url.toString(), portal.authorizationUrl + "&hidecancel=false");
    }

    function test_signInWithTheForm() {
        var inputArea = form();
        var button = findChild(inputArea, "acceptButton");
        var userField = findChild(inputArea, "usernameField");
        var passwordField = findChild(inputArea, "passwordField");
        verify(!button.enabled);

        // Typed, not assigned: the field keeps its binding to the portal's
        // user name.
        typeKeys(userField, "  surveyor ");
        typeKeys(passwordField, "s3cret pass");
        verify(button.enabled);
        compare(button.text, "Sign In");
        var label = findChild(button, "label");
        compare(label.font.capitalization, Font.AllUppercase);

        // Enter in the password field clicks Sign In.
        passwordField.forceActiveFocus();
        keyClick(Qt.Key_Return);
        compare(view.busy, true);
        compare(button.text, "Signing In");
        verify(!button.enabled);
        tryCompare(acceptedSpy, "count", 1, 10000);
        compare(portal.username, "surveyor");
        compare(userField.text, "surveyor");
        compare(standIn.form(standIn.lastRequest("/generateToken")).username, "surveyor");
    }

    function test_signInEnabled_data() {
        return [
            { tag: "both empty", user: "", pass: "", enabled: false },
            { tag: "blank user", user: "   ", pass: "x", enabled: false },
            { tag: "blank password", user: "u", pass: " \t ", enabled: false },
            { tag: "both filled", user: "u", pass: " p ", enabled: true }
        ];
    }

    function test_signInEnabled(data) {
        var inputArea = form();
        typeInto(findChild(inputArea, "usernameField"), data.user);
        typeInto(findChild(inputArea, "passwordField"), data.pass);
        compare(findChild(inputArea, "acceptButton").enabled, data.enabled);
        findChild(inputArea, "passwordField").forceActiveFocus();
        keyClick(Qt.Key_Return);
        compare(portal.busy, data.enabled);
    }

    // The password goes to the portal as typed: only blankness is checked.
    function test_passwordIsNotTrimmed() {
        var inputArea = form();
        typeInto(findChild(inputArea, "usernameField"), "surveyor");
        typeInto(findChild(inputArea, "passwordField"), " s3cret pass");
        findChild(inputArea, "acceptButton").clicked();
        tryCompare(errorSpy, "count", 1, 10000);
        compare(standIn.form(standIn.lastRequest("/generateToken")).password, " s3cret pass");
        verify(!portal.busy);
        // Said once: the portal's own words only repeat it.
        compare(find("errorText").text, "The user name or password is wrong.");
        compare(findChild(inputArea, "passwordField").text, "", "the refused password is cleared");
    }

    // The whole item lies inside the window and nothing above it hides it.
    function shownInWindow(item) {
        for (var node = item; node; node = node.parent) {
            if (!node.visible || node.opacity === 0)
                return false;
        }
        // The test case is the window's content.
        var box = item.mapToItem(testCase, 0, 0, item.width, item.height);
        return item.width > 0 && item.height > 0 && box.x >= 0 && box.y >= 0
                && box.x + box.width <= testCase.width && box.y + box.height <= testCase.height;
    }

    // A refused password and an unreachable portal, tried by keys as a user
    // would: the reason shows in the window (not only in the error text) until
    // the user types again.
    function test_failedSignInShownUntilTheUserTypes_data() {
        return [
            { tag: "wrong password", password: "wrong", shown: "The user name or password is wrong." },
            { tag: "portal unreachable", url: "http://127.0.0.1:9", password: "s3cret pass",
              shown: "http://127.0.0.1:9 did not answer.<br>Check the address in the portal settings (the gear above)" }
        ];
    }

    function test_failedSignInShownUntilTheUserTypes(data) {
        if (data.url)
            portal.portalUrl = data.url;
        var inputArea = form();
        typeKeys(findChild(inputArea, "usernameField"), "surveyor");
        typeKeys(findChild(inputArea, "passwordField"), data.password);
        keyClick(Qt.Key_Return);
        tryCompare(errorSpy, "count", 1, 10000);
        var error = find("errorText");
        tryVerify(function () { return shownInWindow(error); }, 5000,
                  "the error is not shown in the window: " + JSON.stringify(error.mapToItem(testCase, 0, 0, error.width, error.height)));
        verify(error.text.toLowerCase().indexOf(data.shown.toLowerCase()) >= 0, error.text);
        verify(shownInWindow(findChild(inputArea, "passwordField")), "the form stays in the window");
        verify(!portal.busy);

        // Tabbing about keeps it; typing ends it.
        keyClick(Qt.Key_Tab);
        verify(error.visible);
        keyClick("x");
        tryVerify(function () { return !error.visible; });
    }

    function test_errorArea_data() {
        return [
            { tag: "details list", error: { message: "Failed", details: ["one", "two"] }, text: "Failed<br><br>one,two" },
            { tag: "no details", error: { message: "Failed" }, text: "Failed" },
            { tag: "empty details", error: { message: "Failed", details: [] }, text: "Failed" },
            { tag: "details repeat the message", error: { message: "Failed", details: ["Failed"] }, text: "Failed" },
            { tag: "text details", error: { message: "Failed", details: "why" }, text: "Failed<br><br>why" },
            { tag: "markup escaped", error: { message: "<a href='x'>click</a>", details: ["<b>&</b>"] },
              text: "&lt;a href=&#39;x&#39;&gt;click&lt;/a&gt;<br><br>&lt;b&gt;&amp;&lt;/b&gt;" }
        ];
    }

    function test_errorArea(data) {
        portal.busy = true;
        portal.error(data.error);
        verify(!portal.busy);
        compare(find("errorText").text, data.text);
        verify(find("signInItem").visible, "built-in form stays");
    }

    function test_errorInOAuthModeHidesThePage() {
        portal.supportsOAuth = true;
        portal.error({ message: "Refused" });
        verify(!find("signInItem").visible);
    }

    function test_publicAccount() {
        portal.user = { username: "someone", orgId: "" };
        portal.error({ message: "anything" });
        compare(find("errorText").text,
                "Terrix public account is not supported.<br><br><br>"
                + "Terrix public account is a free personal account with limited usage and capabilities.<br><br>"
                + "Please sign in using your Terrix organization account.");
        portal.isPortal = true;
        portal.error({ message: "anything" });
        compare(find("errorText").text, "anything");
    }

    function test_expiredPasswordChange() {
        var inputArea = form();
        typeInto(findChild(inputArea, "usernameField"), "lapsed");
        typeInto(findChild(inputArea, "passwordField"), "lapsed-pass");
        findChild(inputArea, "acceptButton").clicked();
        var stack = view.stackView;
        tryCompare(stack, "depth", 2, 10000);
        var page = stack.currentItem;
        compare(findChild(page, "messageText").text, "It's time to change your password <b>lapsed</b>");

        var oldField = findChild(page, "oldPasswordField");
        var newField = findChild(page, "newPasswordField");
        var confirmField = findChild(page, "confirmPasswordField");
        var button = findChild(page, "resetButton");
        oldField.text = "wrong";
        newField.text = " new pass ";
        confirmField.text = " new pass";
        verify(!button.enabled);
        compare(confirmField.textColor, Qt.rgba(1, 0, 0, 1));
        confirmField.text = " new pass ";
        verify(button.enabled);
        compare(confirmField.textColor, Qt.rgba(0, 0, 0, 1));

        button.clicked();
        var error = findChild(page, "resetError");
        tryCompare(error, "text", "Unable to reset the password.", 10000);
        verify(error.visible);

        oldField.text = "lapsed-pass";
        button.clicked();
        tryCompare(stack, "depth", 1, 10000);
        compare(inputArea.password, " new pass ");

        var reset = standIn.lastRequest("/sharing/rest/community/users/lapsed/reset");
        compare(reset.scheme, "https");
        compare(reset.method, "POST");
        compare(standIn.sorted(standIn.form(reset)), standIn.sorted({ f: "pjson", password: "lapsed-pass", newPassword: " new pass " }));
        verify(find("loader").active);
    }

    function test_resetRefusesPathNames_data() {
        return [{ tag: "slash", name: "a/b" }, { tag: "backslash", name: "a\\b" }];
    }

    function test_resetRefusesPathNames(data) {
        var inputArea = form();
        typeInto(findChild(inputArea, "usernameField"), data.name);
        inputArea.showResetPasswordPage();
        var page = view.stackView.currentItem;
        findChild(page, "oldPasswordField").text = "a";
        findChild(page, "newPasswordField").text = "b";
        findChild(page, "confirmPasswordField").text = "b";
        findChild(page, "resetButton").clicked();
        compare(findChild(page, "resetError").text, "The user name is not valid.");
        compare(findChild(page, "messageText").text.indexOf("<b>" + data.name + "</b>") >= 0, true);
        compare(standIn.requests("/reset").length, 0);
    }

    function test_escapedUserNameOnChangePage() {
        var inputArea = form();
        typeInto(findChild(inputArea, "usernameField"), "<i>x</i>");
        inputArea.showResetPasswordPage();
        compare(findChild(view.stackView.currentItem, "messageText").text,
                "It's time to change your password <b>&lt;i&gt;x&lt;/i&gt;</b>");
    }

    function test_acceptedRule_data() {
        return [
            { tag: "client mode, organisation", clientMode: true, orgId: "org1", isPortal: false, canPublish: false, accepted: 1 },
            { tag: "client mode, no organisation", clientMode: true, orgId: "", isPortal: false, canPublish: false, accepted: 0 },
            { tag: "client mode, portal", clientMode: true, orgId: "", isPortal: true, canPublish: false, accepted: 1 },
            { tag: "publishing, no rights", clientMode: false, orgId: "org1", isPortal: false, canPublish: false, accepted: 0 },
            { tag: "publishing, rights", clientMode: false, orgId: "org1", isPortal: false, canPublish: true, accepted: 1 }
        ];
    }

    function test_acceptedRule(data) {
        portal.clientMode = data.clientMode;
        portal.isPortal = data.isPortal;
        portal.info = {};
        portal.user = { username: "u", orgId: data.orgId };
        portal.token = "t";
        portal.canPublish = data.canPublish;
        compare(acceptedSpy.count, data.accepted);
    }

    function test_returnToTheFirstPageActivatesTheLoader() {
        var loader = find("loader");
        loader.active = false;
        find("configButton").clicked();
        compare(view.stackView.depth, 2);
        view.stackView.pop({ immediate: true });
        tryCompare(view.stackView, "depth", 1);
        verify(loader.active);
    }

    function test_portalSwitch() {
        portal.token = "t";
        // What was said about the last portal goes with it.
        portal.error({ message: "Connection refused", networkError: 1 });
        verify(find("errorText").text.indexOf("did not answer") >= 0, find("errorText").text);
        view.selectPortal({ name: "Other", url: "https://other.example", ignoreSslErrors: true, isPortal: true, supportsOAuth: true });
        compare(portal.token, "");
        compare(portal.name, "Other");
        compare(portal.portalUrl.toString(), "https://other.example");
        compare(appSettings.value("Portal/url"), "https://other.example");
        compare(appSettings.value("Portal/name"), "Other");
        compare(appSettings.value("Portal/ignoreSslErrors"), true);
        verify(TestLog.contains("onPortalSelected:"));
        verify(form().hasOwnProperty("authorizationUrl"), "the new portal's method");
        compare(find("errorText").text, "");
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Settings {
        id: appSettings
    }

    Component {
        id: portalComponent

        Portal {
            settings: appSettings
        }
    }

    Component {
        id: viewComponent

        PortalSignInView {
            width: testCase.width
            height: testCase.height
            settings: appSettings
        }
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    SignalSpy {
        id: errorSpy

        signalName: "error"
    }
}
