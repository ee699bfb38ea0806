import QtQuick 2.15
import Terrix.Velkit 1.0

// The telemetry client bound to this application: the install id kept in the
// application's settings, the token and the identifier table read from the
// configuration file of the application folder, the identifiers picked for
// the running platform and release type, and sending only while online.
// It must be a direct child of the application object.
HockeyApp {
    id: metrics

    property var app: parent
    property string releaseType: ""
    property var ids
    property string configFile: "appmetrics.json"

    enabled: Velkit.network.isOnline
    sdkVersion: "Makerloft (%1):%2".arg(os).arg(Velkit.version)
    osName: Velkit.osDisplayName
    osVersion: Velkit.osVersion
    appVersion: app.info.version
    appId: lookupId(os, releaseType, "appId", "")
    appPackageId: lookupId(os, releaseType, "packageId", "")
    deviceId: readUdid()
    createUuid: function () {
        return Velkit.createUuidString(2);
    }

    Component.onCompleted: {
        if (!deviceId) {
            deviceId = readUdid();
        }
        readConfig();
    }

    function readUdid() {
        const stored = app.settings.value("udid", "");
        if (stored) {
            return stored;
        }
        const udid = Velkit.createUuidString(2);
        app.settings.setValue("udid", udid);
        console.log("App UDID generated:", udid);
        return udid;
    }

    // Values set before completion, by a caller or a derived type, stay.
    function readConfig() {
        if (!app.folder.fileExists(configFile)) {
            console.warn("Config file not found:", configFile);
            return;
        }
        const config = app.folder.readJsonFile(configFile);
        if (debug) {
            const shown = Object.assign({}, config);
            delete shown.token;
            console.log("AppMetrics config:", JSON.stringify(shown, undefined, 2));
        }
        if (!token && typeof config.token === "string" && config.token) {
            token = config.token;
        }
        if (!ids && config.ids) {
            ids = config.ids;
        }
    }

    function lookupId(os, releaseType, name, defaultValue) {
        // No identifiers is how the program ships (telemetry off), not a fault.
        if (!ids) {
            if (debug)
                console.log("No telemetry ids for os:", os, "releaseType:", releaseType, "name:", name);
            return defaultValue;
        }
        let table = ids;
        if (releaseType) {
            table = table[releaseType] || {};
        }
        const value = (table[os] || {})[name];
        return value !== undefined && value !== null && value !== "" ? value : defaultValue;
    }
}
