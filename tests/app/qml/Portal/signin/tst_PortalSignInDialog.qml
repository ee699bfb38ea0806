import QtQuick 2.9
import QtQuick.Window 2.2
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// The sign-in dialog against the portal stand-in: its size on the screen,
// its title, and the signals it passes on while it is still open. Run once
// more on a screen smaller than the dialog wants (TF_SMALL_SCREEN=1).
TestCase {
    id: testCase

    name: "PortalSignInDialog"
    width: 200
    height: 200
    visible: true
    when: windowShown

    property var portal
    property var dialog
    readonly property bool smallScreen: Velkit.environment.value("TF_SMALL_SCREEN") === "1"

    function init() {
        standIn.clear();
        portal = createTemporaryObject(portalComponent, testCase);
        portal.portalUrl = standIn.url;
        portal.supportsOAuth = false;
        portal.name = "Stand-in Portal";
        portal.username = "";
        portal.isPortal = false;
        dialog = createTemporaryObject(dialogComponent, testCase, { portal: portal });
        acceptedSpy.target = dialog;
        acceptedSpy.clear();
        rejectedSpy.target = dialog;
        rejectedSpy.clear();
    }

    function test_sizeIsLimitedByTheScreenOnEachSide() {
        var content = dialog.contentItem;
        var scale = Velkit.displayScaleFactor;
        var wideEnough = 640 * scale <= 0.95 * Screen.desktopAvailableWidth;
        var highEnough = 480 * scale <= 0.95 * Screen.desktopAvailableHeight;
        compare(wideEnough && highEnough, !smallScreen, "screen " + Screen.desktopAvailableWidth + "x"
                + Screen.desktopAvailableHeight);
        fuzzyCompare(content.implicitWidth, wideEnough ? 640 * scale : 0.95 * Screen.desktopAvailableWidth, 1e-6);
        fuzzyCompare(content.implicitHeight, highEnough ? 480 * scale : 0.95 * Screen.desktopAvailableHeight, 1e-6);
        dialog.open();
        tryCompare(dialog.signInView, "width", content.implicitWidth);
    }

    function test_titleFollowsTheView() {
        compare(dialog.title, "Sign in to Stand-in Portal");
        portal.busy = true;
        compare(dialog.title, "Signing in to Stand-in Portal");
        portal.busy = false;
        verify(dialog.signInView.dialogStyle);
        verify(dialog.signInView.settings === appSettings);
        compare(dialog.signInView.settingsGroup, "Portal");
        dialog.bannerColor = "#123456";
        compare(String(dialog.signInView.bannerColor), "#123456");
    }

    function test_signInIsAcceptedWhileTheDialogIsOpen() {
        var openAtSignal = [];
        dialog.accepted.connect(function () {
            openAtSignal.push(dialog.visible);
        });
        dialog.open();
        verify(dialog.visible);
        var loader = findChild(dialog.signInView, "loader");
        tryVerify(function () { return loader.status === Loader.Ready; });
        var form = loader.item;
        findChild(form, "usernameField").text = "surveyor";
        findChild(form, "passwordField").text = "s3cret pass";
        findChild(form, "acceptButton").clicked();
        tryCompare(acceptedSpy, "count", 1, 10000);
        compare(openAtSignal, [true]);
        verify(!dialog.visible);
        compare(rejectedSpy.count, 0);
        verify(portal.signedIn);
    }

    function test_cancelIsRejectedWhileTheDialogIsOpen() {
        var openAtSignal = [];
        dialog.rejected.connect(function () {
            openAtSignal.push(dialog.visible);
        });
        dialog.open();
        findChild(dialog.signInView, "rButton").clicked();
        compare(rejectedSpy.count, 1);
        compare(openAtSignal, [true]);
        verify(!dialog.visible);
        compare(acceptedSpy.count, 0);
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
        id: dialogComponent

        PortalSignInDialog {
            settings: appSettings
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
