import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// First of two processes: the user adds the stand-in behind a certificate
// nobody trusts, ignores its TLS errors and picks it; the portal and the
// settings keep that certificate's fingerprint.
TestCase {
    id: testCase

    name: "AddUntrustedPortal"
    width: 480
    height: 800
    visible: true
    when: windowShown

    readonly property string untrustedUrl: Velkit.environment.value("TF_UNTRUSTED_URL") + "/terrix"
    readonly property string fingerprint: Velkit.environment.value("TF_UNTRUSTED_SHA256")

    function find(parent, name) {
        var item = findChild(parent, name);
        verify(item, name);
        return item;
    }

    function test_addAndPick() {
        verify(fingerprint.length === 64, "TF_UNTRUSTED_SHA256");
        find(view, "configButton").clicked();
        tryCompare(view.stackView, "depth", 2);
        var page = view.stackView.currentItem;
        find(page, "showAddPortalButton").clicked();
        var f = page.addPortalForm;
        find(f, "portalUrlField").text = untrustedUrl;
        find(f, "addPortalButton").clicked();
        var ssl = find(f, "sslCheckBox");
        tryVerify(function () { return ssl.visible; }, 10000);

        ssl.checked = true;
        find(f, "addPortalButton").clicked();
        tryCompare(portal, "portalUrl", untrustedUrl, 10000);
        compare(portal.ignoreSslErrors, true);
        compare(portal.sslFingerprint, fingerprint);
        compare(appSettings.value("Portal/url"), untrustedUrl);
        compare(appSettings.value("Portal/sslFingerprint"), fingerprint);
        var stored = JSON.parse(appSettings.value("Portal/portals"));
        compare(stored[stored.length - 1].sslFingerprint, fingerprint);
    }

    Settings {
        id: appSettings
    }

    Portal {
        id: portal

        settings: appSettings
        supportsOAuth: false
    }

    PortalSignInView {
        id: view

        width: testCase.width
        height: testCase.height
        portal: portal
        settings: appSettings
    }
}
