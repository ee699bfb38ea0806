import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/Portal"
import ".."

// What the portal keeps between runs (the settings, and the refresh token in
// the secret store), the secret store itself, and the user agent.
TestCase {
    id: testCase

    property var portal

    function clearSettings() {
        ["url", "name", "ignoreSslErrors", "isPortal", "supportsOAuth", "username", "refreshToken", "dateSaved",
         "password"].forEach(function (key) {
            appSettings.remove("Portal/" + key);
        });
    }

    function init() {
        clearSettings();
        store.remove("Portal/refreshToken");
        portal = createTemporaryObject(portalComponent, testCase);
    }

    function settingsFileText() {
        appSettings.synchronize();
        var file = Velkit.fileInfo(appSettings.path);
        return file.exists ? file.folder.readTextFile(file.fileName) : "";
    }

    function test_defaults() {
        verify(portal.readSettings());
        compare(String(portal.portalUrl), String(portal.kDefaultPortalUrl));
        compare(portal.name, "Terrix Online");
        compare(portal.ignoreSslErrors, false);
        compare(portal.isPortal, false);
        compare(portal.supportsOAuth, true);
        compare(portal.username, "");
    }

    function test_writeAndRead() {
        portal.portalUrl = "https://portal.example/terrix";
        portal.name = "Example";
        portal.ignoreSslErrors = true;
        portal.isPortal = true;
        portal.supportsOAuth = false;
        portal.username = "surveyor";
        verify(portal.writeSettings());
        portal.writeUserSettings();
        compare(appSettings.value("Portal/url"), "https://portal.example/terrix");
        compare(appSettings.value("Portal/name"), "Example");
        compare(appSettings.value("Portal/username"), "surveyor");

        var second = createTemporaryObject(portalComponent, testCase);
        compare(String(second.portalUrl), "https://portal.example/terrix");
        compare(second.name, "Example");
        compare(second.ignoreSslErrors, true);
        compare(second.isPortal, true);
        compare(second.supportsOAuth, false);
        compare(second.username, "surveyor");
    }

    function test_secretStore() {
        verify(store.available);
        compare(store.read("tallyform-test/none"), undefined);
        verify(store.write("tallyform-test/key", "s3cret ÿ"));
        compare(store.read("tallyform-test/key"), "s3cret ÿ");
        verify(store.remove("tallyform-test/key"));
        compare(store.read("tallyform-test/key"), undefined);
        verify(store.remove("tallyform-test/key"));
        verify(!store.write("", "x"));
    }

    function test_signedInStateGoesToSecretStore() {
        portal.refreshToken = "rt-secret-value";
        portal.username = "surveyor";
        portal.writeSignedInState();
        compare(store.read("Portal/refreshToken"), "rt-secret-value");
        verify(!appSettings.contains("Portal/refreshToken"));
        verify(appSettings.contains("Portal/dateSaved"));
        compare(appSettings.value("Portal/username"), "surveyor");
        verify(settingsFileText().indexOf("rt-secret-value") < 0);
        verify(portal.canAutoSignIn());

        appSettings.setValue("Portal/password", "never");
        portal.clearSignedInState();
        compare(store.read("Portal/refreshToken"), undefined);
        verify(!appSettings.contains("Portal/dateSaved"));
        verify(!appSettings.contains("Portal/password"));
        verify(!portal.canAutoSignIn());
    }

    // A settings file of an older version holds the refresh token in plain:
    // it is still found, and moves into the secret store.
    function test_plainRefreshTokenMoves() {
        appSettings.setValue("Portal/refreshToken", "rt-plain-legacy");
        verify(portal.canAutoSignIn());
        compare(store.read("Portal/refreshToken"), "rt-plain-legacy");
        verify(!appSettings.contains("Portal/refreshToken"));
        verify(settingsFileText().indexOf("rt-plain-legacy") < 0);
        verify(portal.canAutoSignIn());
    }

    function test_userAgent_data() {
        var platform = " " + Qt.platform.os + "/" + Velkit.osVersion.replace(/\s/g, "") + " (" + Velkit.osDisplayName
                + ") Velkit/" + Velkit.version.replace(/\s/g, "") + " (Qt " + Velkit.qtVersion + "; "
                + Velkit.buildAbi + ") " + Velkit.kernelType + "/" + Velkit.kernelVersion.replace(/\s/g, "");
        var locale = Qt.locale().name + "; " + Velkit.currentCpuArchitecture;
        return [
            { tag: "shortcut name", deployment: { shortcutName: "Tally Short" }, udid: "device 42",
              expected: "TallyShort/3.2.1 (" + locale + "; device 42)" + platform },
            { tag: "title", deployment: { clientId: "x" }, udid: "",
              expected: "TallyForm/3.2.1 (" + locale + ")" + platform },
            { tag: "deployment not an object", deployment: "text", udid: "",
              expected: "TallyForm/3.2.1 (" + locale + ")" + platform }
        ];
    }

    function test_userAgent(data) {
        if (data.udid)
            appSettings.setValue("udid", data.udid);
        else
            appSettings.remove("udid");
        var app = {
            settings: appSettings,
            info: {
                title: "Tally Form",
                version: "3.2 .1",
                value: function (key) {
                    return key === "deployment" ? data.deployment : undefined;
                }
            }
        };
        var agentPortal = createTemporaryObject(portalComponent, testCase, { app: app });
        compare(agentPortal.userAgent, data.expected);
        compare(agentPortal.buildUserAgent(app), data.expected);
        appSettings.remove("udid");
    }

    name: "PortalSettings"

    Settings {
        id: appSettings
    }

    SecretStore {
        id: store
    }

    Component {
        id: portalComponent

        Portal {
            settings: appSettings
        }
    }
}
