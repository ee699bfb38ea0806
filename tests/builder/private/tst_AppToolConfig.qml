import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/UserAgent.js" as UserAgent

// The tool configuration over a scratch settings file per case: the
// installation id, the loaded and saved keys with their defaults, and the
// user agent, both from the library with plain data and as the
// configuration builds it.
TestCase {
    id: testCase

    name: "AppToolConfig"

    property int store: 0

    Component {
        id: configComponent

        AppToolConfig {}
    }

    function scratchSettings() {
        store += 1;
        return Velkit.fileFolder(Velkit.temporaryFolder.path).settingsFile("config-" + store + ".ini");
    }

    function makeConfig(settings) {
        return createTemporaryObject(configComponent, testCase, { settings: settings });
    }

    // Every key of the store, "group/name", from the file it writes.
    function storedKeys(settings) {
        settings.synchronize();
        var info = Velkit.fileInfo(settings.path);
        var text = info.exists ? info.folder.readTextFile(info.fileName) : "";
        var keys = [];
        var group = "";
        text.split("\n").forEach(function (line) {
            var section = /^\[(.*)\]$/.exec(line.trim());
            if (section) {
                group = section[1] === "General" ? "" : section[1] + "/";
                return;
            }
            var at = line.indexOf("=");
            if (at > 0)
                keys.push(group + line.slice(0, at).trim());
        });
        return keys.sort();
    }

    function messagesWith(text) {
        return consoleLog.messages.filter(function (line) { return line.indexOf(text) >= 0; });
    }

    function test_firstRunCreatesAndKeepsTheInstallationId() {
        var settings = scratchSettings();
        consoleLog.clear();
        var config = makeConfig(settings);
        verify(/^[0-9a-f]{32}$/.test(config.udid), config.udid);
        compare(settings.value("udid"), config.udid);
        var generated = messagesWith("Makerloft UDID generated:");
        compare(generated.length, 1);
        verify(generated[0].indexOf(config.udid) >= 0, generated[0]);
        verify(config.userAgent.indexOf("; " + config.udid + ")") > 0, config.userAgent);

        consoleLog.clear();
        var again = makeConfig(settings);
        compare(again.udid, config.udid);
        compare(messagesWith("Makerloft UDID generated:").length, 0);
    }

    function test_blankInstallationIdIsReplaced() {
        // Settings never stores a blank text; a file written elsewhere may.
        store += 1;
        var folder = Velkit.fileFolder(Velkit.temporaryFolder.path);
        var fileName = "config-" + store + ".ini";
        verify(folder.writeTextFile(fileName, "[General]\nudid=\"   \"\n"));
        var settings = folder.settingsFile(fileName);
        var config = makeConfig(settings);
        verify(/^[0-9a-f]{32}$/.test(config.udid), config.udid);
        compare(settings.value("udid"), config.udid);
    }

    function test_defaultsLoadedAndSaveLeavesOnlyTheId() {
        var settings = scratchSettings();
        consoleLog.clear();
        var config = makeConfig(settings);
        compare(config.portalUrl.toString(), config.defaultPortalUrl);
        compare(config.portalName, "Terrix Online");
        compare(config.ignoreSslErrors, false);
        compare(config.showPortalUrl, false);
        compare(config.contentPortalUrl.toString(), config.defaultPortalUrl);
        compare(config.featuredGroupId, config.defaultFeaturedGroupId);
        compare(config.samplesGroupId, config.defaultSamplesGroupId);
        compare(config.proFormaGroupId, config.defaultProFormaGroupId);
        [config.defaultFeaturedGroupId, config.defaultSamplesGroupId, config.defaultProFormaGroupId].forEach(
            function (id) { verify(/^[0-9a-f]{32}$/.test(id), id); });
        verify(/^https:\/\/[^\/]+$/.test(config.defaultPortalUrl), config.defaultPortalUrl);
        verify(config.clientId > "");

        var loaded = messagesWith("Tool config loaded:");
        compare(loaded.length, 1);
        verify(loaded[0].indexOf("Tool config loaded: " + config.defaultPortalUrl + " name: Terrix Online"
            + " igmoreSslErrors: false") >= 0, loaded[0]);

        config.save();
        compare(storedKeys(settings), ["udid"]);
    }

    function test_storedValuesLoadAndSaveBack() {
        var settings = scratchSettings();
        settings.setValue("Portal/portalUrl", "https://portal.invalid/terrix");
        settings.setValue("Portal/name", "Our portal");
        settings.setValue("Portal/ignoreSslErrors", "true");
        settings.setValue("Content/portalUrl", "https://content.invalid");
        settings.setValue("Content/featuredGroupId", "f".repeat(32));
        settings.setValue("Content/samplesGroupId", "5".repeat(32));
        settings.setValue("Content/templatesGroupId", "7".repeat(32));
        var config = makeConfig(settings);
        compare(config.portalUrl.toString(), "https://portal.invalid/terrix");
        compare(config.portalName, "Our portal");
        compare(config.ignoreSslErrors, true);
        compare(config.showPortalUrl, true);
        compare(config.contentPortalUrl.toString(), "https://content.invalid");
        compare(config.featuredGroupId, "f".repeat(32));
        compare(config.samplesGroupId, "5".repeat(32));
        compare(config.proFormaGroupId, "7".repeat(32));

        config.proFormaGroupId = "8".repeat(32);
        config.ignoreSslErrors = false;
        config.portalUrl = config.defaultPortalUrl;
        config.save();
        compare(settings.value("Content/templatesGroupId"), "8".repeat(32));
        compare(settings.contains("Content/proFormaGroupId"), false);
        compare(settings.contains("Portal/ignoreSslErrors"), false);
        compare(settings.contains("Portal/portalUrl"), false);
        config.ignoreSslErrors = true;
        config.save();
        compare(settings.boolValue("Portal/ignoreSslErrors", false), true);
    }

    function test_showPortalUrlComparesTheTextStrictly_data() {
        return [
            { tag: "the default", stored: "", shown: false },
            { tag: "a trailing slash", stored: "/", shown: true },
            { tag: "another portal", stored: "https://other.invalid", shown: true }
        ];
    }

    function test_showPortalUrlComparesTheTextStrictly(data) {
        var settings = scratchSettings();
        var probe = makeConfig(settings);
        var stored = data.stored.indexOf("https:") === 0 ? data.stored : probe.defaultPortalUrl + data.stored;
        settings.setValue("Portal/portalUrl", stored);
        probe.load();
        compare(probe.showPortalUrl, data.shown);
    }

    function test_userAgentProducts_data() {
        return [
            { tag: "four products", products: [["App", "1.0", "en_US", "x86_64", "id"], ["linux", "12", "Debian 12"],
                ["Velkit", "1.3.41", "Qt 5.15.8", "x86_64-little_endian-lp64"], ["Linux", "6.1"]],
              agent: "App/1.0 (en_US; x86_64; id) linux/12 (Debian 12) Velkit/1.3.41 (Qt 5.15.8; "
                  + "x86_64-little_endian-lp64) Linux/6.1" },
            { tag: "blanks in names and versions", products: [["My App", "1.0 beta", "a comment"]],
              agent: "MyApp/1.0beta (a comment)" },
            { tag: "tabs and line breaks too", products: [["My\tApp\n", " 2 "]], agent: "MyApp/2" },
            { tag: "empty kernel type", products: [["App", "1"], ["", "6.1"]], agent: "App/1" },
            { tag: "empty display name", products: [["App", "1"], ["linux", "12", ""]], agent: "App/1 linux/12" },
            { tag: "falsy first comment hides the rest", products: [["App", "1", "", "later"]], agent: "App/1" },
            { tag: "empty later comments skipped", products: [["App", "1", "a", "", "b"]], agent: "App/1 (a; b)" },
            { tag: "no version", products: [["App", "", "c"]], agent: "App (c)" },
            { tag: "nothing", products: [], agent: "" }
        ];
    }

    function test_userAgentProducts(data) {
        compare(UserAgent.build(data.products), data.agent);
    }

    function test_userAgentOfTheConfiguration() {
        var name = Qt.application.name;
        var version = Qt.application.version;
        Qt.application.name = "My App";
        Qt.application.version = "1.0 beta";
        var config = makeConfig(scratchSettings());
        Qt.application.name = name;
        Qt.application.version = version;
        var expected = "MyApp/1.0beta (" + Qt.locale().name + "; " + Velkit.currentCpuArchitecture + "; "
            + config.udid + ") ";
        compare(config.userAgent.slice(0, expected.length), expected);
        verify(config.userAgent.indexOf(" Velkit/" + Velkit.version + " (Qt " + Velkit.qtVersion + "; "
            + Velkit.buildAbi + ")") > 0, config.userAgent);
        verify(config.buildUserAgent("other").indexOf("; other) ") > 0);
    }
}
