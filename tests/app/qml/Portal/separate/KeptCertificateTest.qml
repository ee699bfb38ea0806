import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/Portal"

// Second of two processes: the portal read from the settings talks to the
// untrusted port without asking again, accepting the kept certificate and no
// other.
TestCase {
    id: testCase

    name: "KeptCertificate"

    readonly property string untrustedUrl: Velkit.environment.value("TF_UNTRUSTED_URL") + "/terrix"
    readonly property string fingerprint: Velkit.environment.value("TF_UNTRUSTED_SHA256")

    function version() {
        var request = requestComponent.createObject(testCase);
        request.url = keptPortal.portalUrl + "/sharing/rest";
        request.sendRequest({});
        tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
        var result = { errorCode: request.errorCode, reports: request.reports, response: request.response };
        request.destroy();
        return result;
    }

    function test_keptCertificateOnly() {
        compare(String(keptPortal.portalUrl), untrustedUrl);
        compare(keptPortal.ignoreSslErrors, true);
        compare(keptPortal.sslFingerprint, fingerprint);

        // Another certificate first: a connection accepted once would carry
        // later requests without a new handshake.
        keptPortal.sslFingerprint = "aa".repeat(32);
        var refused = version();
        compare(refused.errorCode, 6);
        compare(refused.reports, 1);

        verify(keptPortal.readSettings());
        compare(keptPortal.sslFingerprint, fingerprint);
        var accepted = version();
        compare(accepted.errorCode, 0);
        compare(accepted.reports, 0, "no question asked");
        compare(accepted.response.currentVersion, "11.1");
    }

    Settings {
        id: appSettings
    }

    Portal {
        id: keptPortal

        settings: appSettings
    }

    Component {
        id: requestComponent

        PortalRequest {
            property int reports: 0

            portal: keptPortal
            responseType: "json"
            onSslErrors: reports++
        }
    }
}
