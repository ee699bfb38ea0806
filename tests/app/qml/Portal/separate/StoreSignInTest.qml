import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// First of two processes: signs in by OAuth2 and keeps the sign-in.
TestCase {
    id: testCase

    function test_storeSignIn() {
        var code = standIn.authorizationCode("/terrix", "tallyform-test", "surveyor", "s3cret pass");
        portal.portalUrl = standIn.url + "/terrix";
        portal.writeSettings();
        portal.setAuthorizationCode(code);
        tryCompare(portal, "signedIn", true, 10000);
        portal.writeSignedInState();
        verify(portal.canAutoSignIn());
        appSettings.synchronize();
    }

    name: "StoreSignIn"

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
}
