import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// The sign-in page of an OAuth portal where the web view's module cannot be
// loaded (its plugin is missing, as without Qt WebEngine): the page says in
// one sentence why the portal's page cannot be shown, offers the built-in
// form, and that form signs in.
TestCase {
    id: testCase

    name: "WithoutWebEngine"
    width: 480
    height: 700
    visible: true
    when: windowShown

    function test_builtInFormOffered() {
        portal.portalUrl = standIn.url;
        portal.supportsOAuth = true;
        portal.isPortal = true;
        var view = createTemporaryObject(viewComponent, testCase, { portal: portal });
        acceptedSpy.target = view;
        var loader = findChild(view, "loader");
        tryVerify(function () { return loader.status === Loader.Ready; }, 10000);
        var oauth = loader.item;
        var panel = findChild(oauth, "loadErrorPanel");
        verify(panel.visible, "nothing is said");
        compare(findChild(oauth, "loadErrorTitle").text,
                "The portal's sign-in page cannot be shown because the web view (Qt WebEngine) is not available; sign in with a user name and password here.");
        verify(!findChild(oauth, "loadRetryButton").visible, "trying again cannot help");

        mouseClick(findChild(oauth, "builtInSignInButton"));
        var user = null;
        tryVerify(function () { user = findChild(view, "usernameField"); return user && user.activeFocus; });
        "surveyor".split("").forEach(function (c) { keyClick(c); });
        keyClick(Qt.Key_Tab);
        "s3cret pass".split("").forEach(function (c) { keyClick(c); });
        keyClick(Qt.Key_Return);
        tryCompare(acceptedSpy, "count", 1, 30000);
        verify(portal.signedIn);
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
