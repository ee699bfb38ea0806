import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import ".."
import "../../../../../app/qml/Portal"

// Second of two processes: signs in silently from the refresh token that the
// first one left in the secret store, at the portal it chose.
TestCase {
    id: testCase

    function test_silentSignIn() {
        verify(!appSettings.contains("Portal/refreshToken"));
        verify(appSettings.contains("Portal/dateSaved"));
        verify(portal.canAutoSignIn());
        standIn.clear();
        portal.autoSignIn();
        tryCompare(portal, "signedIn", true, 10000);
        compare(portal.username, "surveyor");
        compare(String(portal.portalUrl), standIn.url + "/terrix");
        compare(standIn.form(standIn.lastRequest("/terrix/sharing/rest/oauth2/token")).grant_type, "refresh_token");
    }

    name: "SilentSignIn"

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
