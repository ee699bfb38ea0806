import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
// Has Chromium trust the certificates of SSL_CERT_FILE (the stand-in's)
// before the first page; nothing of the module is used.
import Terrix.Velkit.WebView 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import ".."

// A user's road in real windows under Xvfb: the sign-in button opens the
// dialog (as the tool window does) on the stand-in's authorize page in the
// real web view, the user types a name and password and presses the page's
// button, the dialog hands the code to the portal, which signs in; the
// button then signs out. Also: the page's denial, pressing and holding the
// banner, and a result title on a page of another origin.
TestCase {
    id: testCase

    name: "SignInRoad"
    width: 400
    height: 120
    visible: true
    when: windowShown

    property var dialog: null

    PortalStandIn {
        id: standIn

        testCase: testCase
    }

    AppToolConfig {
        id: toolConfig

        settings: Velkit.fileFolder(Velkit.temporaryFolder.path).settingsFile("road.ini")
    }

    Portal {
        id: portal

        url: standIn.httpsUrl
        clientId: "loomcraft-test"
        userAgent: toolConfig.userAgent

        // What the tool window does on a sign-in request.
        onOAuthSignIn: {
            testCase.dialog = dialogComponent.createObject(testCase, {
                authorizationUrl: portal.authorizationUrl,
                bannerColor: toolConfig.bannerColor
            });
            acceptedSpy.target = testCase.dialog;
            rejectedSpy.target = testCase.dialog;
            testCase.dialog.accepted.connect(function () {
                portal.setAuthorizationCode(testCase.dialog.authorizationCode);
            });
            testCase.dialog.open();
        }
    }

    SignInButton {
        id: button

        x: 20
        y: 20
        portal: portal
        isOnline: true
    }

    Component {
        id: dialogComponent

        SignInDialog {}
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    SignalSpy {
        id: rejectedSpy

        signalName: "rejected"
    }

    function cleanup() {
        if (dialog) {
            dialog.close();
            dialog.destroy();
            dialog = null;
        }
        acceptedSpy.clear();
        rejectedSpy.clear();
        if (portal.signedIn)
            portal.signOut();
    }

    function webView() {
        return findChild(dialog.contentItem, "webView");
    }

    // Opens the dialog through the button and waits for the sign-in page.
    function openSignInPage() {
        mouseClick(button);
        verify(dialog !== null, "the button asked for a sign-in");
        tryCompare(webView(), "title", "Sign In", 60000);
        tryCompare(webView(), "loading", false, 60000);
    }

    // The page's elements' centres in the web view's coordinates.
    function elementCentres(selectors) {
        var result;
        webView().runJavaScript("JSON.stringify(" + JSON.stringify(selectors) + ".map(function (s) {"
            + " var r = document.querySelector(s).getBoundingClientRect();"
            + " return [r.left + r.width / 2, r.top + r.height / 2]; }))",
            function (value) { result = JSON.parse(value); });
        tryVerify(function () { return result !== undefined; }, 20000);
        return result;
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }

    function test_signInAndOut() {
        standIn.clear();
        compare(button.text, "Sign in");
        openSignInPage();
        var view = webView();
        var banner = findChild(dialog.contentItem, "banner");
        compare(String(banner.color), String(toolConfig.bannerColor));
        var bannerImage = grabImage(banner);
        compare(String(bannerImage.pixel(banner.width - 3, 3)), "#7213b4");
        var authorize = standIn.requests("/oauth2/authorize/")[0];
        compare(authorize.method, "GET");
        compare(standIn.form(authorize).client_id, "loomcraft-test");

        var centres = elementCentres(["input[name=username]", "input[name=password]", "button[name=signin]"]);
        mouseClick(view, centres[0][0], centres[0][1]);
        typeText("surveyor");
        mouseClick(view, centres[1][0], centres[1][1]);
        typeText("s3cret pass");
        mouseClick(view, centres[2][0], centres[2][1]);

        tryCompare(acceptedSpy, "count", 1, 60000);
        compare(rejectedSpy.count, 0);
        var approval = standIn.requests("/sharing/oauth2/approval")[0];
        var code = standIn.form(approval).code;
        verify(/^code-/.test(code), code);
        compare(dialog.authorizationCode, code);
        tryCompare(portal, "signedIn", true, 30000);
        compare(portal.username, "surveyor");
        verify(standIn.requests("/oauth2/token").some(function (record) {
            return standIn.form(record).code === code;
        }), "the page's code went to the token end point");
        compare(button.text, "Sign out");
        compare(button.tooltip, "Sign out surveyor");
        consoleLog.messages.forEach(function (line) { verify(line.indexOf(code) < 0, "logged the code: " + line); });

        mouseMove(testCase, testCase.width - 1, testCase.height - 1);
        waitForRendering(button);
        var look = grabImage(button);
        compare(String(look.pixel(4, Math.floor(button.height / 2))), "#d3d3d3");
        mouseClick(button);
        compare(portal.signedIn, false);
        compare(button.text, "Sign in");
        // Signed out under the pointer: the darker orange.
        mouseMove(button, 6, 6);
        tryCompare(button, "hovered", true);
        waitForRendering(button);
        look = grabImage(button);
        compare(String(look.pixel(4, Math.floor(button.height / 2))), "#e36b00");
    }

    function test_pageDenies() {
        openSignInPage();
        var centre = elementCentres(["button[name=cancel]"])[0];
        mouseClick(webView(), centre[0], centre[1]);
        tryCompare(rejectedSpy, "count", 1, 60000);
        compare(acceptedSpy.count, 0);
        compare(portal.signedIn, false);
    }

    function test_pressAndHoldOnTheBannerLeaves() {
        openSignInPage();
        var banner = findChild(dialog.contentItem, "banner");
        mousePress(banner);
        tryCompare(rejectedSpy, "count", 1, 10000);
        mouseRelease(banner);
        compare(acceptedSpy.count, 0);
    }

    // The approval page of the stand-in's plain-HTTP side has a result title
    // but not the portal's scheme: it does not count.
    function test_resultTitleOfAnotherOrigin() {
        openSignInPage();
        var view = webView();
        view.url = standIn.url + "/sharing/oauth2/approval?code=code-elsewhere";
        tryCompare(view, "title", "SUCCESS code=code-elsewhere", 60000);
        tryCompare(view, "loading", false, 60000);
        compare(acceptedSpy.count, 0);
        compare(dialog.authorizationCode, "");
        view.url = standIn.httpsUrl + "/sharing/oauth2/approval?code=code-here";
        // Until the portal's page has loaded, the title is still the other
        // page's, whatever the view's url already says.
        dialog.checkPage();
        compare(acceptedSpy.count, 0);
        tryCompare(acceptedSpy, "count", 1, 60000);
        compare(dialog.authorizationCode, "code-here");
    }
}
