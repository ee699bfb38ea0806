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

    Component {
        id: viewComponent

        OAuthSignInView {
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
