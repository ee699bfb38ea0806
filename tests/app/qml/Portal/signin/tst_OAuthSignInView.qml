import QtQuick 2.9
import QtTest 1.2
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// The OAuth page reads the result from the portal's last page title; the web
// view stand-in plays the pages.
TestCase {
    id: testCase

    name: "OAuthSignInView"
    width: 480
    height: 640
    visible: true
    when: windowShown

    readonly property string portalUrl: "https://portal.example:7443/terrix"
    property var view

    function init() {
        TestLog.clear();
        view = createTemporaryObject(viewComponent, testCase);
        acceptedSpy.target = view;
        acceptedSpy.clear();
        rejectedSpy.target = view;
        rejectedSpy.clear();
    }

    function test_address() {
        compare(view.webView.url.toString(), "https://portal.example:7443/terrix/sharing/rest/oauth2/authorize/?client_id=c&hidecancel=false");
        view.hideCancel = true;
        compare(view.webView.url.toString(), "https://portal.example:7443/terrix/sharing/rest/oauth2/authorize/?client_id=c&hidecancel=true");
    }

    function test_titles_data() {
        var approval = "https://portal.example:7443/terrix/sharing/oauth2/approval";
        return [
            { tag: "code", url: approval, title: "SUCCESS code=abc123", code: "abc123", rejected: 0 },
            { tag: "empty code", url: approval, title: "SUCCESS code=", code: "", rejected: 0 },
            { tag: "text before the marker", url: approval, title: "x SUCCESS code=abc", code: "", rejected: 0 },
            { tag: "other host", url: "https://evil.example/approval", title: "SUCCESS code=abc", code: "", rejected: 0 },
            { tag: "sign-in form", url: approval, title: "Sign In", code: "", rejected: 0 },
            { tag: "denied", url: approval, title: "Denied error=access_denied", code: "", rejected: 1 },
            { tag: "denied among other text", url: approval, title: "Oops Denied error=access_denied", code: "", rejected: 0 }
        ];
    }

    function test_titles(data) {
        view.webView.finishLoad(data.url, data.title);
        compare(acceptedSpy.count, data.code === "" ? 0 : 1);
        if (data.code !== "")
            compare(acceptedSpy.signalArguments[0][0], data.code);
        compare(rejectedSpy.count, data.rejected);
        // The code never reaches the log.
        if (data.code !== "")
            verify(!TestLog.contains(data.code));
    }

    function test_codeHandedOverOnce() {
        view.webView.finishLoad(portalUrl + "/sharing/oauth2/approval", "SUCCESS code=once");
        view.webView.loadingChanged({});
        compare(acceptedSpy.count, 1);
    }

    // The log keeps no authorization code, whether it stands in the title of
    // the result page or in the address shown as the title while it loads.
    function test_titlesLoggedWithoutCode_data() {
        return [
            { tag: "result", url: portalUrl + "/sharing/oauth2/approval?code=c0de", title: "SUCCESS code=c0de",
              logged: "SUCCESS code=…" },
            { tag: "address as title", url: portalUrl + "/sharing/oauth2/approval?code=c0de",
              title: portalUrl + "/sharing/oauth2/approval?code=c0de", logged: portalUrl + "/sharing/oauth2/approval?…" },
            { tag: "plain title", url: portalUrl + "/sharing/rest/oauth2/authorize/", title: "Sign In", logged: "Sign In" }
        ];
    }

    function test_titlesLoggedWithoutCode(data) {
        view.webView.finishLoad(data.url, data.title);
        verify(TestLog.contains("webView.title " + data.logged), JSON.stringify(TestLog.messagesOfType("debug")));
        verify(!TestLog.contains("c0de"), "the code reached the log");
    }

    // A page that does not load gives way to the program's message, with
    // the portal's address and the reason, a way back and a retry.
    function test_pageThatDoesNotLoad_data() {
        return [
            { tag: "name", error: "net::ERR_NAME_NOT_RESOLVED", reason: "The portal's name was not found." },
            { tag: "refused", error: "net::ERR_CONNECTION_REFUSED", reason: "The portal refused the connection." },
            { tag: "certificate", error: "net::ERR_CERT_AUTHORITY_INVALID", reason: "The portal's certificate is not trusted." },
            { tag: "other", error: "", reason: "The page did not load." }
        ];
    }

    function test_pageThatDoesNotLoad(data) {
        var panel = findChild(view, "loadErrorPanel");
        verify(!panel.visible);
        view.webView.failLoad(String(view.webView.url), data.error);
        verify(panel.visible);
        verify(!view.webView.visible, "the engine's own error page is hidden");
        compare(findChild(view, "loadErrorTitle").text, "The sign-in page of " + portalUrl + " could not be loaded.");
        var text = findChild(view, "loadErrorText").text;
        verify(text.indexOf(data.reason) === 0, text);
        if (data.error)
            verify(text.indexOf(data.error) > 0, text);

        findChild(view, "loadRetryButton").clicked();
        compare(view.webView.reloads, 1);
        verify(!panel.visible);
        view.webView.failLoad(String(view.webView.url), data.error);
        findChild(view, "loadBackButton").clicked();
        compare(rejectedSpy.count, 1);
        compare(acceptedSpy.count, 0);
    }

    Component {
        id: viewComponent

        OAuthSignInView {
            width: testCase.width
            height: testCase.height
            authorizationUrl: testCase.portalUrl + "/sharing/rest/oauth2/authorize/?client_id=c"
            portalUrl: testCase.portalUrl
        }
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    SignalSpy {
        id: rejectedSpy

        signalName: "rejected"
    }
}
