import QtQuick 2.9
import Terrix.Velkit 1.0

import "../../app/qml/XForms/storage"

// One record with TF_BENCH_PHOTOS photos (p01.jpg, … in the attachments
// folder) sent through XFormFeatureService to the portal stand-in's "Trees"
// service; prints "upload_ms <n>" from the first request of the record to
// its last confirmed photo, and quits. Driven by photo-upload-bench.py.
Item {
    id: bench

    readonly property string portalUrl: Velkit.environment.value("TF_PORTAL_URL")
    readonly property int photos: Number(Velkit.environment.value("TF_BENCH_PHOTOS"))
    property double started: 0

    function record() {
        var files = [];
        for (var i = 1; i <= photos; i++)
            files.push({ "fieldName": "photo", "fileName": "p" + (i < 10 ? "0" : "") + i + ".jpg" });
        return JSON.stringify([{ "id": "%trees", "adds": [{ "attributes": { "species": "oak" } }], "attachments": [files] }]);
    }

    XFormFeatureService {
        id: service

        portal: QtObject {
            property url portalUrl: bench.portalUrl
            property url owningSystemUrl: portalUrl
            readonly property string restUrl: owningSystemUrl + "/sharing/rest"
            property string token: Velkit.environment.value("TF_TOKEN")
            property var user: ({ "username": "surveyor" })
            property bool ssl: false
            property string userAgent: "Tallyform bench"
            property bool ignoreSslErrors: false
        }
        requestTimeout: 600000
        featureServiceUrl: bench.portalUrl + "/server/rest/services/Trees/FeatureServer"

        onServiceReady: {
            bench.started = Date.now();
            addFeatureData(bench.record());
        }

        onAdded: {
            console.info("upload_ms", Date.now() - bench.started);
            Qt.quit();
        }

        onFailed: {
            console.error("upload failed:", JSON.stringify(error));
            Qt.exit(1);
        }
    }
}
