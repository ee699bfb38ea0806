import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../app/qml/template/Metrics"
import "Collector.js" as Collector

// The telemetry object bound to an application: its install id in the
// application's settings, its configuration from the application folder.
TestCase {
    id: test

    name: "AppMetrics"

    readonly property string collectorUrl: Velkit.environment.value("TF_HTTP_URL")
    readonly property string dataPath: Velkit.resolvedPath(Qt.resolvedUrl("data"))
    readonly property string shippedPath: Velkit.resolvedPath(Qt.resolvedUrl("../../../../app/qml"))

    // Stands in for the application object: its folder, settings and
    // information, the parent the telemetry object finds itself under.
    Item {
        id: app

        property var folder: Velkit.fileFolder(test.dataPath)
        property Settings settings: Settings {}
        property QtObject info: QtObject {
            property string version: "1.10.25"
        }
    }

    Component {
        id: metricsComponent

        Metrics {}
    }

    Component {
        id: appMetricsComponent

        AppMetrics {}
    }

    function init() {
        app.settings.remove("udid");
        app.folder = Velkit.fileFolder(dataPath);
        Collector.clear(test);
        TestLog.clear();
    }

    function test_installIdMadeOnceThenRead() {
        const first = createTemporaryObject(metricsComponent, app);
        compare(first.app, app);
        const udid = app.settings.value("udid", "");
        verify(/^[0-9a-f]{32}$/.test(udid), udid);
        compare(first.deviceId, udid);
        compare(TestLog.count("App UDID generated:"), 1);
        compare(TestLog.count("App UDID generated: " + udid), 1);

        const second = createTemporaryObject(metricsComponent, app);
        compare(second.deviceId, udid);
        compare(TestLog.count("App UDID generated:"), 1);
    }

    function test_configuredForTheRunningPlatform() {
        const metrics = createTemporaryObject(metricsComponent, app, { os: "linux" });
        compare(metrics.releaseType, "beta");
        compare(metrics.debug, false);
        compare(metrics.appId, "11111111111111111111111111111111");
        compare(metrics.appPackageId, "com.example.tallyform");
        compare(metrics.token, "0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a");
        compare(metrics.appVersion, "1.10.25");
        compare(metrics.osName, Velkit.osDisplayName);
        compare(metrics.osVersion, Velkit.osVersion);
        compare(metrics.sdkVersion, "Makerloft (linux):" + Velkit.version);
        verify(/^[0-9a-f]{32}$/.test(metrics.createUuid()));
        verify(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/.test(metrics.reportGroupKey));
        // Look-ups made before the configuration was read had no table:
        // the normal state of a program that ships without telemetry, not
        // something for the log.
        verify(!TestLog.contains("ids for os:"));
        compare(metrics.enabled, Velkit.network.isOnline);
    }

    function test_lookupId_data() {
        return [
            { tag: "beta windows", os: "windows", releaseType: "beta", name: "appId",
              expected: "22222222222222222222222222222222" },
            { tag: "no release type level", os: "windows", releaseType: "", name: "appId", expected: "none" },
            { tag: "missing platform", os: "ios", releaseType: "beta", name: "appId", expected: "none" },
            { tag: "missing release type", os: "linux", releaseType: "release", name: "appId", expected: "none" },
            { tag: "empty value", os: "winphone", releaseType: "beta", name: "packageId", expected: "none" },
        ];
    }

    function test_lookupId(data) {
        const metrics = createTemporaryObject(appMetricsComponent, app);
        compare(metrics.lookupId(data.os, data.releaseType, data.name, "none"), data.expected);
    }

    function test_valuesSetBeforeCompletionStay() {
        const ids = { beta: { linux: { appId: "44444444444444444444444444444444", packageId: "p" } } };
        const metrics = createTemporaryObject(metricsComponent, app,
                                              { os: "linux", token: "caller-token", ids: ids,
                                                deviceId: "55555555555555555555555555555555" });
        compare(metrics.token, "caller-token");
        compare(metrics.appId, "44444444444444444444444444444444");
        compare(metrics.deviceId, "55555555555555555555555555555555");
    }

    function test_debugShowsTheConfigurationWithoutToken() {
        createTemporaryObject(appMetricsComponent, app, { debug: true });
        const shown = TestLog.messages.filter(function (message) {
            return message.indexOf("AppMetrics config:") >= 0;
        });
        compare(shown.length, 1);
        verify(shown[0].indexOf("11111111111111111111111111111111") >= 0, shown[0]);
        verify(shown[0].indexOf("token") < 0 && shown[0].indexOf("0a0a0a0a") < 0, shown[0]);
    }

    function test_withoutConfigurationNothingIsSent() {
        app.folder = Velkit.userHomeFolder;
        const metrics = createTemporaryObject(metricsComponent, app,
                                              { enabled: true, trackUrl: collectorUrl + "/v2/track" });
        verify(TestLog.contains("Config file not found: appmetrics.json"));
        compare(metrics.token, "");
        compare(metrics.appId, "");
        metrics.trackEvent("event");
        verify(TestLog.contains("Undefined appId: trackEvent"));
        wait(200);
        compare(Collector.requests(test).length, 0);
    }

    // Sends only when told to, to the configured collector, with the install
    // id hidden behind its pseudonym.
    function test_sendsToTheCollectorWithAPseudonym() {
        const metrics = createTemporaryObject(metricsComponent, app,
                                              { os: "linux", enabled: true, trackUrl: collectorUrl + "/v2/track" });
        wait(300);
        compare(Collector.requests(test).length, 0, "nothing is sent unasked");
        metrics.trackEvent("checked");
        const record = Collector.waitFor(test, 1)[0];
        const udid = app.settings.value("udid", "");
        verify(record.text.indexOf(udid) < 0);
        compare(JSON.parse(record.text).tags["ai.device.id"],
                metrics.formatUuid(Qt.md5("11111111111111111111111111111111/" + udid)));
    }

    function test_offlineSendsNothing() {
        const metrics = createTemporaryObject(metricsComponent, app,
                                              { os: "linux", enabled: false, trackUrl: collectorUrl + "/v2/track" });
        TestLog.clear();
        metrics.trackEvent("offline");
        metrics.reportCrash("log", "");
        wait(200);
        compare(Collector.requests(test).length, 0);
        compare(TestLog.messages.length, 0, TestLog.messages.join("\n"));
    }

    // The program ships no token and no identifiers: a deployment brings its own.
    function test_shippedConfigurationHoldsNoSecrets() {
        const config = Velkit.fileFolder(shippedPath).readJsonFile("appmetrics.json");
        verify(!("token" in config));
        compare(Object.keys(config.ids), ["beta"]);
        compare(Object.keys(config.ids.beta).sort(), ["android", "ios", "linux", "osx", "windows", "winphone"]);
        for (const platform in config.ids.beta) {
            compare(config.ids.beta[platform], { appId: "", packageId: "" }, platform);
        }
    }
}
