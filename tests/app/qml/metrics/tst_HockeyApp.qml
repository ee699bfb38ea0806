import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../app/qml/template/Metrics"
import "Collector.js" as Collector

// The telemetry client against the loopback collector, which records every
// request it receives.
TestCase {
    id: test

    name: "HockeyApp"

    readonly property string collectorUrl: Velkit.environment.value("TF_HTTP_URL")
    readonly property string appId: "0123456789abcdef0123456789abcdef"
    readonly property string installId: "fedcba9876543210fedcba9876543210"

    Component {
        id: clientComponent

        HockeyApp {
            os: "linux"
            osName: "Debian GNU/Linux 12"
            osVersion: "12"
            appVersion: "1.10.25"
            appId: test.appId
            appPackageId: "com.example.tallyform"
            deviceId: test.installId
            token: "5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e"
            appsUrl: test.collectorUrl + "/api/2/apps/"
            trackUrl: test.collectorUrl + "/v2/track"
        }
    }

    function createClient(properties) {
        return createTemporaryObject(clientComponent, test, properties || {});
    }

    function init() {
        Collector.clear(test);
        TestLog.clear();
    }

    function test_formatVersion_data() {
        return [
            { tag: "android code", ver: "1.10.25", os: "android", name: false, expected: "1010025" },
            { tag: "android name", ver: "1.10.25", os: "android", name: true, expected: "1.10.25" },
            { tag: "winrt", ver: "1.10.25", os: "winrt", name: false, expected: "1.10.25.0" },
            { tag: "winphone four parts", ver: "1.2.3.4", os: "winphone", name: true, expected: "1.2.3.4" },
            { tag: "windows padded", ver: "2", os: "windows", name: false, expected: "2.0.0" },
            { tag: "linux extra part dropped", ver: "1.2.3.4", os: "linux", name: false, expected: "1.2.3" },
            { tag: "android not a number", ver: "1.x.3", os: "android", name: false, expected: "NaN" },
        ];
    }

    function test_formatVersion(data) {
        compare(createClient().formatVersion(data.ver, data.os, data.name), data.expected);
    }

    function test_compareVersions_data() {
        return [
            { tag: "numeric, not alphabetical", v1: "1.10", v2: "1.9", maxParts: undefined, expected: 1 },
            { tag: "padded with zeros", v1: "1.2", v2: "1.2.0", maxParts: undefined, expected: 0 },
            { tag: "fourth part ignored", v1: "1.2.3.4", v2: "1.2.3.5", maxParts: undefined, expected: 0 },
            { tag: "fourth part with maxParts 4", v1: "1.2.3.4", v2: "1.2.3.5", maxParts: 4, expected: -1 },
            { tag: "older", v1: "1.9.99", v2: "1.10.0", maxParts: 0, expected: -1 },
            { tag: "text never decides", v1: "1.beta.3", v2: "1.2.2", maxParts: 3, expected: 1 },
        ];
    }

    function test_compareVersions(data) {
        compare(createClient().compareVersions(data.v1, data.v2, data.maxParts), data.expected);
    }

    function test_formatUuid_data() {
        return [
            { tag: "digits", uuid: "0123456789abcdef0123456789abcdef", expected: "01234567-89ab-cdef-0123-456789abcdef" },
            { tag: "letters", uuid: "ffffffffeeeeddddccccbbbbbbbbbbbb", expected: "ffffffff-eeee-dddd-cccc-bbbbbbbbbbbb" },
        ];
    }

    function test_formatUuid(data) {
        const uuid = createClient().formatUuid(data.uuid);
        compare(uuid, data.expected);
        compare(uuid.length, 36);
    }

    function test_deviceLookups_data() {
        return [
            { os: "osx", manufacturer: "Apple", type: "Desktop" },
            { os: "ios", manufacturer: "Apple", type: "Mobile" },
            { os: "android", manufacturer: "Unknown", type: "Mobile" },
            { os: "winphone", manufacturer: "Unknown", type: "Phone" },
            { os: "linux", manufacturer: "Unknown", type: "Desktop" },
            { os: "winrt", manufacturer: "Unknown", type: "Unknown" },
        ].map(function (row) {
            row.tag = row.os;
            return row;
        });
    }

    function test_deviceLookups(data) {
        const client = createClient({ os: data.os });
        compare(client.deviceManufacturer, data.manufacturer);
        compare(client.deviceType, data.type);
        compare(client.deviceModel, "Unknown");
    }

    function test_readyCheck_data() {
        return [
            { tag: "ready", properties: {}, requiresToken: true, result: true, message: "" },
            { tag: "no token", properties: { token: "" }, requiresToken: true, result: undefined,
              message: "Undefined token: checkForUpdates" },
            { tag: "no token needed", properties: { token: "" }, requiresToken: false, result: true, message: "" },
            { tag: "no deviceId", properties: { deviceId: "" }, requiresToken: false, result: undefined,
              message: "Undefined deviceId: checkForUpdates" },
            { tag: "no appId", properties: { appId: "" }, requiresToken: false, result: undefined,
              message: "Undefined appId: checkForUpdates" },
            { tag: "no package", properties: { appPackageId: "" }, requiresToken: false, result: undefined,
              message: "Undefined appPackage: checkForUpdates" },
            { tag: "no version", properties: { appVersion: "" }, requiresToken: false, result: undefined,
              message: "Undefined appVerision: checkForUpdates" },
            // The token travels only encrypted or to this machine.
            { tag: "token to plain http elsewhere", properties: { appsUrl: "http://telemetry.example/api/2/apps/" },
              requiresToken: true, result: undefined,
              message: "Token withheld from an insecure apps URL: checkForUpdates" },
            { tag: "token to https", properties: { appsUrl: "https://telemetry.example/api/2/apps/" },
              requiresToken: true, result: true, message: "" },
            { tag: "switched off", properties: { enabled: false, appId: "" }, requiresToken: true, result: false,
              message: "" },
        ];
    }

    function test_readyCheck(data) {
        const client = createClient(data.properties);
        TestLog.clear();
        compare(client.readyCheck("checkForUpdates", data.requiresToken), data.result);
        if (data.message) {
            compare(TestLog.messagesOfType("critical").length, 1);
            verify(TestLog.contains(data.message), TestLog.messages.join("\n"));
        } else {
            compare(TestLog.messages.length, 0, TestLog.messages.join("\n"));
        }
    }

    function test_tokenOnlyEncryptedOrLocal_data() {
        return [
            { tag: "https", url: "https://telemetry.example/api/2/apps/", safe: true },
            { tag: "loopback", url: "http://127.0.0.1:8080/api/2/apps/", safe: true },
            { tag: "localhost", url: "http://localhost/api/2/apps/", safe: true },
            { tag: "IPv6 loopback", url: "http://[::1]:8080/api/2/apps/", safe: true },
            { tag: "plain http", url: "http://telemetry.example/api/2/apps/", safe: false },
            { tag: "loopback as user name", url: "http://localhost:80@telemetry.example/api/2/apps/", safe: false },
            { tag: "loopback-like host", url: "http://127.0.0.1.telemetry.example/api/2/apps/", safe: false },
            { tag: "not a URL", url: "telemetry", safe: false },
        ];
    }

    function test_tokenOnlyEncryptedOrLocal(data) {
        compare(createClient().isTokenSafeUrl(data.url), data.safe);
    }

    function test_envelope() {
        const client = createClient({ userEmail: "ann@example.com", userName: "Ann", sessionIsFirst: true });
        client.trackEvent("formOpened", { form: "Trees" }, { fields: 12 });
        const record = Collector.waitFor(test, 1)[0];
        compare(record.method, "POST");
        compare(record.path, "/v2/track");
        verify(record.text.indexOf("\n") < 0, "compact JSON");
        verify(record.text.indexOf("ann@example.com") < 0 && record.text.indexOf("Ann") < 0, record.text);
        verify(record.text.indexOf(installId) < 0, "the install id itself never leaves");

        const envelope = JSON.parse(record.text);
        compare(Object.keys(envelope), ["data", "iKey", "name", "sampleRate", "tags", "time", "ver"]);
        compare(Object.keys(envelope.data), ["baseData", "baseType"]);
        compare(JSON.stringify(envelope.data.baseData),
                JSON.stringify({ ver: 2, name: "formOpened", properties: { form: "Trees" }, measurements: { fields: 12 } }));
        compare(envelope.data.baseType, "EventData");
        compare(envelope.iKey, "01234567-89ab-cdef-0123-456789abcdef");
        compare(envelope.name, "Microsoft.ApplicationInsights.Event");
        compare(envelope.sampleRate, 100);
        compare(envelope.ver, 1);
        verify(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/.test(envelope.time), envelope.time);
        verify(Math.abs(new Date(envelope.time) - Date.now()) < 60000);

        const tags = envelope.tags;
        compare(Object.keys(tags), [
            "ai.application.ver", "ai.device.id", "ai.device.language", "ai.device.locale", "ai.device.model",
            "ai.device.oemName", "ai.device.os", "ai.device.osVersion", "ai.device.screenResolution",
            "ai.device.type", "ai.internal.sdkVersion", "ai.session.id", "ai.session.isFirst", "ai.session.isNew",
        ]);
        compare(tags["ai.application.ver"], "1.10.25 (1.10.25)");
        compare(tags["ai.device.id"], client.formatUuid(Qt.md5(appId + "/" + installId)));
        compare(tags["ai.device.os"], "Debian GNU/Linux 12");
        compare(tags["ai.device.osVersion"], "12");
        compare(tags["ai.device.oemName"], "Unknown");
        compare(tags["ai.device.type"], "Desktop");
        verify(/^\d+x\d+$/.test(tags["ai.device.screenResolution"]), tags["ai.device.screenResolution"]);
        compare(tags["ai.internal.sdkVersion"], "QMLSDK (" + Qt.platform.os + "):1.0");
        compare(tags["ai.session.id"], client.formatUuid(client.sessionId));
        compare(tags["ai.session.isFirst"], "true");
        compare(tags["ai.session.isNew"], "true");
    }

    function test_sessionIdCreatedOnceAndSessionStateSent() {
        const client = createClient();
        const first = client.createTelemetryData("a", "b", 2);
        compare(TestLog.count("Created sessionId: " + client.sessionId), 1);
        verify(/^[0-9a-f]{32}$/.test(client.sessionId), client.sessionId);
        const second = client.createTelemetryData("a", "b", 2);
        compare(second.tags["ai.session.id"], first.tags["ai.session.id"]);
        compare(TestLog.count("Created sessionId:"), 1);

        client.startSession(true);
        client.startSession(false);
        const record = Collector.waitFor(test, 1)[0];
        const envelope = JSON.parse(record.text);
        compare(envelope.name, "Microsoft.ApplicationInsights.SessionState");
        compare(envelope.data.baseType, "SessionStateData");
        compare(JSON.stringify(envelope.data.baseData), JSON.stringify({ ver: 2, state: 0 }));
        compare(envelope.tags["ai.session.id"], client.formatUuid(client.sessionId));
        verify(client.sessionId !== first.tags["ai.session.id"].replace(/-/g, ""));
    }

    function test_eventWithoutNameOrTokenless() {
        const client = createClient({ token: "" });
        client.trackEvent("");
        verify(TestLog.contains("trackEvent: No name specified"));
        client.checkForUpdates(false);
        verify(TestLog.contains("Undefined token: checkForUpdates"));
        // Events need no token.
        client.trackEvent("tokenless");
        const records = Collector.waitFor(test, 1);
        compare(JSON.parse(records[0].text).data.baseData.name, "tokenless");
    }

    function test_switchedOffSendsNothingAndLogsNothing() {
        const client = createClient({ enabled: false, debug: true });
        TestLog.clear();
        client.startSession(true);
        client.sendSessionState();
        client.trackEvent("event");
        client.reportCrash(["line"], "description");
        client.reportError(new Error("boom"), "");
        client.checkForUpdates(true);
        client.sendFeedback("text");
        compare(client.sendTelemetry(client.createTelemetryData("a", "b", 2)), null);
        wait(300);
        compare(Collector.requests(test).length, 0);
        compare(TestLog.messages.filter(function (message) {
            return message.indexOf("Created sessionId:") < 0;
        }), []);
    }

    // Crash reports are posted as a form; names never go with them, and
    // credentials in the texts are hidden.
    function test_crashReport() {
        const client = createClient({ userName: "Ann", userEmail: "ann@example.com", reportGroupKey: "key-1" });
        client.reportCrash(["first line", "upload failed: access_token=abc123secret"], "");
        client.reportCrash("plain", "while saving, password=hunter2");
        // Two requests at once may arrive in either order.
        const records = Collector.waitFor(test, 2).sort(function (a, b) {
            return a.text.indexOf("description=") - b.text.indexOf("description=");
        });

        compare(records[0].method, "POST");
        compare(records[0].target, "/api/2/apps/" + appId + "/crashes/js");
        verify(Collector.header(records[0], "Content-Type").startsWith("application/x-www-form-urlencoded"));
        verify(Collector.header(records[0], "X-HockeyAppToken") === undefined);
        const first = Collector.form(records[0]);
        compare(first.names, ["raw"]);
        compare(first.values.raw, [
            "Package: com.example.tallyform",
            "Version Name: 1.10.25",
            "Version Code: 1.10.25",
            "Language: " + client.deviceLanguage,
            "OS: Debian GNU/Linux 12",
            "Manufacturer: Unknown",
            "Model: Unknown",
            "CrashReporter Key: key-1",
            "",
            "first line",
            "upload failed: access_token=********",
        ].join("\n"));

        const second = Collector.form(records[1]);
        compare(second.names, ["raw", "description"]);
        verify(second.values.raw.endsWith("\n\nplain"));
        compare(second.values.description, "while saving, password=********");
    }

    function test_reportErrorFrames() {
        const client = createClient();
        client.reportError({ name: "TypeError", message: "x is undefined",
                             stack: "onClicked@main.qml:12\nhelper@qrc:/a@b.js:7\nnot a frame" }, "");
        const raw = Collector.form(Collector.waitFor(test, 1)[0]).values.raw;
        verify(raw.endsWith("\n\nTypeError: x is undefined\n  at onClicked(main.qml:12)\n  at helper@qrc:/a(b.js:7)"),
               raw);
    }

    function test_updateFilter_data() {
        return [
            { tag: "newer only", allVersions: false, expected: ["1.10.26", "2.0"] },
            { tag: "all versions", allVersions: true, expected: ["1.10.26", "1.10.25", "1.9.0", "2.0"] },
        ];
    }

    function test_updateFilter(data) {
        Collector.addRoute(test, {
            method: "GET", path: "/api/2/apps/" + appId + "/app_versions",
            json: { app_versions: [
                { shortversion: "1.10.26", download_url: "https://example.com/26", notes: "kept whole" },
                { shortversion: "1.10.25", download_url: "https://example.com/25" },
                { shortversion: "1.9.0", download_url: "https://example.com/19" },
                { shortversion: "3.0" },
                { shortversion: "3.1", download_url: "" },
                { shortversion: "2.0", download_url: "https://example.com/20" },
            ] },
        });
        const client = createClient();
        client.checkForUpdates(data.allVersions);
        tryVerify(function () {
            return client.availableUpdates.length > 0;
        }, 5000);
        compare(client.availableUpdates.map(function (v) { return v.shortversion; }), data.expected);
        compare(client.availableUpdates[0].notes, "kept whole");
        const record = Collector.requests(test)[0];
        compare(record.method, "GET");
        compare(record.target, "/api/2/apps/" + appId + "/app_versions");
        compare(Collector.header(record, "X-HockeyAppToken"), "5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e");
    }

    function test_updateReplyWithoutVersions() {
        Collector.addRoute(test, { method: "GET", path: "/api/2/apps/" + appId + "/app_versions",
                                   status: 404, json: { errors: "not found" } });
        const client = createClient({ availableUpdates: [{ shortversion: "old" }] });
        client.checkForUpdates(true);
        tryVerify(function () {
            return client.availableUpdates.length === 0;
        }, 5000);
        verify(TestLog.contains("No versions returned"));
    }

    function test_feedback() {
        const client = createClient({ userName: "Ann", userEmail: "ann@example.com" });
        const parameters = { lang: "fr", rating: 5 };
        client.sendFeedback("Great, but my token: 0f0f0f0f is shown", parameters);
        const record = Collector.waitFor(test, 1)[0];
        compare(record.method, "POST");
        compare(record.target, "/api/2/apps/" + appId + "/feedback");
        compare(Collector.header(record, "X-HockeyAppToken"), "5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e");
        verify(Collector.header(record, "Content-Type").startsWith("application/x-www-form-urlencoded"));
        const fields = Collector.form(record);
        compare(fields.names, ["text", "lang", "rating", "oem", "model", "os_version", "bundle_version",
                               "install_string"]);
        compare(fields.values.text, "Great, but my token: ******** is shown");
        compare(fields.values.lang, "fr");
        compare(fields.values.rating, "5");
        compare(fields.values.os_version, "12");
        compare(fields.values.bundle_version, "1.10.25 (1.10.25)");
        compare(fields.values.install_string, client.devicePseudonym);
        verify(record.text.indexOf("ann%40example.com") < 0 && record.text.indexOf(installId) < 0, record.text);
        // The caller's object holds the filled-in values afterwards.
        compare(parameters.oem, "Unknown");
        compare(parameters.lang, "fr");
        verify(!("name" in parameters) && !("email" in parameters));
    }

    function test_pseudonymIsStableAndPerApplication() {
        const a = createClient();
        const b = createClient();
        const other = createClient({ appId: "ffffffffffffffffffffffffffffffff" });
        compare(a.devicePseudonym, b.devicePseudonym);
        verify(a.devicePseudonym !== other.devicePseudonym);
        verify(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/.test(a.devicePseudonym));
        verify(a.devicePseudonym.replace(/-/g, "") !== installId);
    }
}
