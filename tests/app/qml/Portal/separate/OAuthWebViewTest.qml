import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// The sign-in page with the real web view (Qt WebEngine, under Xvfb): the
// stand-in's OAuth page is filled in and sent as a user would, its redirect
// to the approval page hands the code to the portal, and the page reports
// the sign-in.
TestCase {
    id: testCase

    name: "OAuthWebView"
    width: 800
    height: 700
    visible: true
    when: windowShown

    function test_signInThroughTheWebView() {
        // The page is made only once the portal is the stand-in's, so the
        // web view never opens another address.
        portal.portalUrl = standIn.url + "/terrix";
        portal.supportsOAuth = true;
        portal.isPortal = true;
        var view = createTemporaryObject(viewComponent, testCase, { portal: portal });
        acceptedSpy.target = view;
        var loader = findChild(view, "loader");
        tryVerify(function () { return loader.status === Loader.Ready; }, 10000);
        var webView = loader.item.webView;
        verify(webView.hasOwnProperty("loading"), "the real web view, not the stand-in");
        tryCompare(webView, "title", "Sign In", 30000);
        compare(standIn.lastRequest("/terrix/sharing/rest/oauth2/authorize/").method, "GET");

        webView.runJavaScript(
            "var form = document.forms[0];"
            + "form.username.value = 'surveyor';"
            + "form.password.value = 's3cret pass';"
            + "form.querySelector('button[name=signin]').click();");
        tryCompare(acceptedSpy, "count", 1, 30000);
        verify(portal.signedIn);
        compare(portal.username, "surveyor");

        var approval = standIn.lastRequest("/terrix/sharing/oauth2/approval");
        verify(approval !== null, "the redirect reached the approval page");
        var code = standIn.form(approval).code;
        verify(/^code-/.test(code), code);
        var token = standIn.form(standIn.lastRequest("/terrix/sharing/rest/oauth2/token"));
        compare(token.grant_type, "authorization_code");
        compare(token.code, code);
        compare(webView.title, "SUCCESS code=" + code);
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Settings {
        id: appSettings
    }

    Portal {
        id: portal

        settings: appSettings
        clientId: "tallyform-test"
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
}
