import QtQuick 2.15
import QtQuick.Window 2.2
import Terrix.Velkit 1.0

// Client of the HockeyApp telemetry service: session states and events as
// telemetry envelopes to the track endpoint; crash reports, feedback and the
// query of released versions to the apps endpoint. Every operation sends at
// once or not at all: nothing is queued, retried or stored.
//
// Nothing personal leaves the process. No user id travels with envelopes,
// crash reports or feedback; the device is named by a one-way pseudonym of
// the install id, never by the id itself; texts that the user or a log wrote
// have their credentials hidden first; the API token goes only to https or
// to this machine; and with `enabled` false nothing is sent at all.
Item {
    id: client

    property string sdkVersion: "QMLSDK (%1):1.0".arg(Qt.platform.os)
    property string os: Qt.platform.os
    property string osName: Qt.platform.os
    property string osVersion: ""
    property string appVersion: Qt.application.version
    property string appId: ""
    property string appPackageId: ""
    readonly property string appVersionCode: formatVersion(appVersion, os)
    readonly property string appVersionName: formatVersion(appVersion, os, true)
    property var deviceLocale: Qt.locale()
    property string deviceLanguage: deviceLocale.name.substring(0, 2)
    property string deviceId: createUuid()
    property string deviceManufacturer: lookupDeviceManufacturer(os)
    property string deviceModel: lookupDeviceModel(os)
    property string deviceType: lookupDeviceType(os)
    // Kept for callers; never sent (see above).
    property string userName: ""
    property string userEmail: ""
    property string sessionId: ""
    property bool sessionIsFirst: false
    property bool sessionIsNew: true
    property string reportGroupKey: formatUuid(createUuid())
    property string token: ""
    property url appsUrl: "https://rink.hockeyapp.net/api/2/apps/"
    property url trackUrl: "https://gate.hockeyapp.net/v2/track"
    property var availableUpdates: []
    property bool debug: false
    property var createUuid: function () {
        const digits = "0123456789abcdef";
        let uuid = "";
        for (let i = 0; i < 32; i++) {
            uuid += digits.charAt(Math.floor(Math.random() * 16));
        }
        return uuid;
    }

    // What the service sees in place of the install id: stable for one
    // application and installation, and not to be turned back into the id.
    readonly property string devicePseudonym: formatUuid(Qt.md5(appId + "/" + deviceId))

    property Timer sessionTimer: Timer {
        interval: 100
        repeat: false
        onTriggered: client.sendSessionState()
    }

    function readyCheck(action, requiresToken) {
        if (!enabled) {
            return false;
        }
        if (requiresToken && !token) {
            console.error("Undefined token:", action);
            return;
        }
        if (requiresToken && !isTokenSafeUrl(appsUrl)) {
            console.error("Token withheld from an insecure apps URL:", action);
            return;
        }
        if (!deviceId) {
            console.error("Undefined deviceId:", action);
            return;
        }
        if (!appId) {
            console.error("Undefined appId:", action);
            return;
        }
        if (!appPackageId) {
            console.error("Undefined appPackage:", action);
            return;
        }
        if (!appVersion) {
            console.error("Undefined appVerision:", action);
            return;
        }
        return true;
    }

    // The token is a credential: it travels encrypted, or stays on this machine.
    function isTokenSafeUrl(url) {
        const match = String(url).match(/^([a-z][a-z0-9+.\-]*):\/\/([^\/?#]*)/i);
        if (!match) {
            return false;
        }
        if (match[1].toLowerCase() === "https") {
            return true;
        }
        // The host follows any user information.
        const authority = match[2].substring(match[2].lastIndexOf("@") + 1).toLowerCase();
        const host = authority.charAt(0) === "[" ? authority.substring(0, authority.indexOf("]") + 1)
                                                 : authority.split(":")[0];
        return host === "localhost" || host === "[::1]" || /^127\.\d+\.\d+\.\d+$/.test(host);
    }

    function startSession(newSession) {
        if (newSession) {
            sessionId = createUuid();
        }
        if (!sessionTimer.running) {
            sessionTimer.start();
        }
    }

    function sendSessionState() {
        if (readyCheck("sendSessionState") !== true) {
            return;
        }
        const telemetryData = createTelemetryData("Microsoft.ApplicationInsights.SessionState", "SessionStateData", 2);
        telemetryData.data.baseData.state = 0;
        sendTelemetry(telemetryData);
    }

    function trackEvent(name, properties, measurements) {
        if (readyCheck("trackEvent") !== true) {
            return;
        }
        if (!name) {
            console.error("trackEvent: No name specified");
            return;
        }
        const telemetryData = createTelemetryData("Microsoft.ApplicationInsights.Event", "EventData", 2);
        const baseData = telemetryData.data.baseData;
        baseData.name = name;
        if (properties) {
            baseData.properties = properties;
        }
        if (measurements) {
            baseData.measurements = measurements;
        }
        sendTelemetry(telemetryData);
    }

    function createTelemetryData(envelopeTypeName, dataTypeName, dataVersion) {
        if (!sessionId) {
            sessionId = createUuid();
            console.log("Created sessionId:", sessionId);
        }
        const now = new Date();
        return {
            data: {
                baseData: { ver: dataVersion },
                baseType: dataTypeName,
            },
            iKey: formatUuid(appId),
            name: envelopeTypeName,
            sampleRate: 100,
            tags: {
                "ai.application.ver": appVersionName + " (" + appVersionCode + ")",
                "ai.device.id": devicePseudonym,
                "ai.device.language": deviceLanguage,
                "ai.device.locale": deviceLocale.name,
                "ai.device.model": deviceModel,
                "ai.device.oemName": deviceManufacturer,
                "ai.device.os": osName,
                "ai.device.osVersion": osVersion,
                "ai.device.screenResolution": Screen.width + "x" + Screen.height,
                "ai.device.type": deviceType,
                "ai.internal.sdkVersion": sdkVersion,
                "ai.session.id": formatUuid(sessionId),
                "ai.session.isFirst": sessionIsFirst ? "true" : "false",
                "ai.session.isNew": sessionIsNew ? "true" : "false",
            },
            time: now.toISOString(),
            ver: 1,
        };
    }

    // Posts the envelope; returns the request, or null while switched off.
    function sendTelemetry(telemetryData) {
        if (!enabled) {
            return null;
        }
        if (debug) {
            console.log("sendTelemetry:", JSON.stringify(telemetryData, undefined, 2));
        }
        const request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE && debug) {
                console.log("sendTelemetry response:", request.responseText);
            }
        };
        request.open("POST", trackUrl);
        request.send(JSON.stringify(telemetryData));
        return request;
    }

    // The log part has its credentials hidden; the header is the client's own.
    function crashLogText(log) {
        return [
            "Package: " + appPackageId,
            "Version Name: " + appVersionName,
            "Version Code: " + appVersionCode,
            "Language: " + deviceLanguage,
            "OS: " + osName,
            "Manufacturer: " + deviceManufacturer,
            "Model: " + deviceModel,
            "CrashReporter Key: " + reportGroupKey,
            "",
            Velkit.logging.maskedText(Array.isArray(log) ? log.join("\n") : String(log)),
        ].join("\n");
    }

    // An application/x-www-form-urlencoded body of [name, value] pairs.
    function formBody(pairs) {
        return pairs.map(function (pair) {
            return encodeURIComponent(pair[0]) + "=" + encodeURIComponent(pair[1]);
        }).join("&");
    }

    function postForm(url, pairs, headers, responseLabel) {
        const request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE && debug) {
                console.log(responseLabel, request.responseText);
            }
        };
        request.open("POST", url);
        request.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        for (const name in headers) {
            request.setRequestHeader(name, headers[name]);
        }
        request.send(formBody(pairs));
        return request;
    }

    function reportCrash(log, description) {
        if (readyCheck("reportCrash") !== true) {
            return;
        }
        const pairs = [["raw", crashLogText(log)]];
        if (description) {
            pairs.push(["description", Velkit.logging.maskedText(String(description))]);
        }
        postForm(String(appsUrl) + appId + "/crashes/js", pairs, {}, "Crash report response:");
    }

    function reportError(error, description) {
        const lines = [error.name + ": " + error.message];
        String(error.stack || "").split("\n").forEach(function (frame) {
            const match = frame.match(/^(.+)@(.+):(\d+)$/);
            if (match) {
                lines.push("  at " + match[1] + "(" + match[2] + ":" + match[3] + ")");
            }
        });
        reportCrash(lines, description);
    }

    function checkForUpdates(allVersions) {
        if (readyCheck("checkForUpdates", true) !== true) {
            return;
        }
        const request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== XMLHttpRequest.DONE) {
                return;
            }
            let reply;
            try {
                reply = JSON.parse(request.responseText);
            } catch (e) {
                return;
            }
            if (debug) {
                console.log(JSON.stringify(reply, undefined, 2));
            }
            const updates = [];
            if (reply && Array.isArray(reply.app_versions)) {
                reply.app_versions.forEach(function (version) {
                    if (typeof version.download_url === "string" && version.download_url
                            && (allVersions || compareVersions(version.shortversion, appVersion) === 1)) {
                        updates.push(version);
                    }
                });
            } else {
                console.error("No versions returned");
            }
            availableUpdates = updates;
            if (debug) {
                console.log("updates:", JSON.stringify(updates, undefined, 2));
            }
        };
        request.open("GET", String(appsUrl) + appId + "/app_versions");
        request.setRequestHeader("X-HockeyAppToken", token);
        request.send();
    }

    function sendFeedback(text, parameters) {
        if (readyCheck("sendFeedback", true) !== true) {
            return;
        }
        if (!parameters) {
            parameters = {};
        }
        function fill(name, value) {
            if (!parameters[name] && value) {
                parameters[name] = value;
            }
        }
        fill("oem", deviceManufacturer);
        fill("model", deviceModel);
        fill("os_version", osVersion);
        fill("lang", deviceLanguage);
        fill("bundle_version", appVersionName + " (" + appVersionCode + ")");
        fill("install_string", devicePseudonym);

        const pairs = [["text", Velkit.logging.maskedText(String(text))]];
        for (const name in parameters) {
            pairs.push([name, String(parameters[name])]);
        }
        const url = String(appsUrl) + appId + "/feedback";
        if (debug) {
            console.log("Feedback:", url);
        }
        postForm(url, pairs, { "X-HockeyAppToken": token }, "Feedback response:");
    }

    function compareVersions(v1, v2, maxParts) {
        if (!maxParts) {
            maxParts = 3;
        }
        const ver1 = String(v1).split(".");
        const ver2 = String(v2).split(".");
        while (ver1.length < maxParts) {
            ver1.push(0);
        }
        while (ver2.length < maxParts) {
            ver2.push(0);
        }
        let result = 0;
        for (let i = 0; result === 0 && i < maxParts; i++) {
            const a = Number(ver1[i]);
            const b = Number(ver2[i]);
            if (a > b) {
                result = 1;
            } else if (a < b) {
                result = -1;
            }
        }
        if (debug) {
            console.log("ver1:", JSON.stringify(ver1), "ver2:", JSON.stringify(ver2), "result:", result);
        }
        return result;
    }

    function formatVersion(ver, os, versionName) {
        const parts = String(ver).split(".");
        while (parts.length < 4) {
            parts.push("0");
        }
        const version = parts.slice(0, 3).join(".");
        const code = Number(parts[0]) * 1000000 + Number(parts[1]) * 1000 + Number(parts[2]);
        switch (os) {
        case "android":
            return versionName ? version : String(isNaN(code) ? NaN : Math.round(code));
        case "winphone":
        case "winrt":
            return version + "." + parts[3];
        default:
            return version;
        }
    }

    function formatUuid(uuid) {
        uuid = String(uuid);
        return [uuid.substring(0, 8), uuid.substring(8, 12), uuid.substring(12, 16), uuid.substring(16, 20),
                uuid.substring(20, 32)].join("-");
    }

    function lookupDeviceManufacturer(os) {
        return os === "osx" || os === "ios" ? "Apple" : "Unknown";
    }

    function lookupDeviceModel(os) {
        return "Unknown";
    }

    function lookupDeviceType(os) {
        switch (os) {
        case "osx":
        case "windows":
        case "linux":
        case "unix":
            return "Desktop";
        case "ios":
        case "android":
            return "Mobile";
        case "winphone":
            return "Phone";
        default:
            return "Unknown";
        }
    }
}
