import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// No session bus, so no secret store: the refresh token is kept nowhere,
// and never in the settings file in its place.
TestCase {
    id: testCase

    function test_storeUnavailable() {
        verify(!store.available);
        compare(store.read("Portal/refreshToken"), undefined);
        verify(!store.write("Portal/refreshToken", "x"));
    }

    function test_signedInStateKeepsNoSecret() {
        var code = standIn.authorizationCode("", "tallyform-test", "surveyor", "s3cret pass");
        portal.portalUrl = standIn.url;
        portal.setAuthorizationCode(code);
        tryCompare(portal, "signedIn", true, 10000);
        verify(portal.refreshToken.length > 0);
        portal.writeSignedInState();
        verify(!appSettings.contains("Portal/refreshToken"));
        verify(appSettings.contains("Portal/dateSaved"));
        verify(!portal.canAutoSignIn());
    }

    // An older file's plain refresh token still serves, but is not written
    // back in plain.
    function test_plainRefreshToken() {
        appSettings.setValue("Portal/refreshToken", "rt-plain-legacy");
        verify(portal.canAutoSignIn());
        portal.refreshToken = "rt-plain-legacy";
        portal.writeSignedInState();
        verify(!appSettings.contains("Portal/refreshToken"));
        verify(!portal.canAutoSignIn());
    }

    name: "PortalWithoutStore"

    StandIn {
        id: standIn

        testCase: testCase
    }

    Settings {
        id: appSettings
    }

    SecretStore {
        id: store
    }

    Portal {
        id: portal

        settings: appSettings
        clientId: "tallyform-test"
    }
}
