import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// The sign-in page with the real web view (Qt WebEngine, under Xvfb): the
// stand-in's OAuth page, over TLS with the stand-in's own certificate
// authority (trusted by the program through SSL_CERT_FILE, not by the web
// engine's store), is filled in and sent as a user would, its redirect to the
// approval page hands the code to the portal, and the page reports the
// sign-in. A certificate the program does not trust is refused in the page
// too, and the program says so in place of the engine's error page; so is a
// page process that ended, with the built-in form offered in its place.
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
        portal.portalUrl = standIn.url.replace(/^http:/, "https:") + "/terrix";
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

    function test_untrustedCertificateRefused() {
        var untrusted = Velkit.environment.value("TF_UNTRUSTED_URL");
        verify(untrusted > "", "TF_UNTRUSTED_URL");
        portal.signOut(true);
        standIn.clear();
        portal.portalUrl = untrusted + "/terrix";
        portal.supportsOAuth = true;
        portal.isPortal = true;
        var view = createTemporaryObject(viewComponent, testCase, { portal: portal });
        rejectedSpy.target = view;
        var loader = findChild(view, "loader");
        tryVerify(function () { return loader.status === Loader.Ready; }, 10000);
        var oauth = loader.item;
        var panel = findChild(oauth, "loadErrorPanel");
        tryVerify(function () { return panel.visible; }, 30000, "the refusal is shown");
        verify(!oauth.webView.visible);
        verify(findChild(oauth, "loadErrorTitle").text.indexOf(untrusted) >= 0);
        var reason = findChild(oauth, "loadErrorText").text;
        verify(reason.indexOf("The portal's certificate is not trusted.") === 0, reason);
        compare(standIn.requests("/terrix/sharing/rest/oauth2/authorize").length, 0, "nothing reached the portal");

        mouseClick(findChild(oauth, "loadBackButton"));
        tryCompare(rejectedSpy, "count", 1);
        verify(!portal.signedIn);
    }

    // The web view's page process ends (here by the engine's own crash
    // page): the sign-in page says so, and the built-in form it offers
    // signs in.
    function test_pageProcessEndOffersTheBuiltInForm() {
        portal.signOut(true);
        standIn.clear();
        portal.portalUrl = standIn.url.replace(/^http:/, "https:") + "/terrix";
        portal.supportsOAuth = true;
        portal.isPortal = true;
        var view = createTemporaryObject(viewComponent, testCase, { portal: portal });
        acceptedSpy.target = view;
        acceptedSpy.clear();
        var loader = findChild(view, "loader");
        tryVerify(function () { return loader.status === Loader.Ready; }, 10000);
        var oauth = loader.item;
        tryCompare(oauth.webView, "title", "Sign In", 30000);
        oauth.webView.url = "chrome://crash";
        var panel = findChild(oauth, "loadErrorPanel");
        tryVerify(function () { return panel.visible; }, 30000, "the end of the page's process is not said");
        verify(!oauth.webView.visible);
        var sentence = findChild(oauth, "loadErrorTitle").text;
        verify(sentence.indexOf("its web view's process ended") >= 0, sentence);
        verify(findChild(oauth, "loadRetryButton").visible, "no way to try again");

        mouseClick(findChild(oauth, "builtInSignInButton"));
        var user = null;
        tryVerify(function () { user = findChild(view, "usernameField"); return user && user.activeFocus; }, 5000,
                  "the built-in form has not the keyboard");
        "surveyor".split("").forEach(function (c) { keyClick(c); });
        keyClick(Qt.Key_Tab);
        "s3cret pass".split("").forEach(function (c) { keyClick(c); });
        keyClick(Qt.Key_Return);
        tryCompare(acceptedSpy, "count", 1, 30000);
        verify(portal.signedIn);
        compare(standIn.form(standIn.lastRequest("/terrix/sharing/rest/generateToken")).username, "surveyor");
        // The other cases start signed out, with nothing counted.
        portal.signOut(true);
        standIn.clear();
        acceptedSpy.clear();
    }

    SignalSpy {
        id: rejectedSpy

        signalName: "rejected"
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
