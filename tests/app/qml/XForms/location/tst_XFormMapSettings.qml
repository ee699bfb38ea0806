import QtQuick 2.15
import QtTest 1.15
import QtLocation 5.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/location"
import "../../../../../app/qml/XForms/location/XFormMapLinks.js" as MapLinks

// A form's map settings, the plugin its maps configure from them, choosing
// the first map type, and which attribution links a map opens. Maps run on
// Qt's "itemsoverlay" provider: it fetches nothing.
TestCase {
    id: testCase

    name: "XFormMapSettings"
    when: windowShown

    Component {
        id: settingsComponent

        XFormMapSettings {}
    }

    Component {
        id: mapComponent

        Map {
            property alias mapSettings: mapPlugin.mapSettings

            width: 200
            height: 200
            plugin: XFormMapPlugin {
                id: mapPlugin
            }
        }
    }

    function test_defaults() {
        var settings = createTemporaryObject(settingsComponent, testCase);
        compare(settings.provider, "Makerloft");
        compare(settings.name, "");
        compare(settings.latitude, -37.830643);
        compare(settings.longitude, 144.96552);
        compare(settings.zoomLevel, 9);
        compare(settings.previewZoomLevel, 14);
        compare(settings.positionZoomLevel, 14);
        compare(settings.coordinateFormat, "dmss");
        compare(settings.previewCoordinateFormat, "dm");
        verify(settings.mobileOnly);
        verify(settings.appendMapTypes);
        verify(!settings.sortMapTypes);
        verify(settings.includeLibrary);
        compare(settings.libraryPath, "~/Terrix/My Surveys/Maps");
        // The capture page's least zoom follows the preview's until set.
        settings.previewZoomLevel = 16;
        compare(settings.positionZoomLevel, 16);
    }

    function test_selectMapType_data() {
        return [
            { tag: "no name", name: "", selected: false, active: "first" },
            { tag: "first of two matches", name: "Topo", selected: true, active: "second" },
            { tag: "case counts", name: "topo", selected: false, active: "first" },
            { tag: "not offered", name: "Imagery", selected: false, active: "first" }
        ];
    }

    // A map's types as Qt Location lists them; the settings only read names
    // and set the active one.
    function test_selectMapType(data) {
        var settings = createTemporaryObject(settingsComponent, testCase, { "name": data.name });
        var first = { "name": "Streets", "tag": "first" };
        var map = {
            "supportedMapTypes": [first, { "name": "Topo", "tag": "second" }, { "name": "Topo", "tag": "third" }],
            "activeMapType": first
        };
        compare(settings.selectMapType(map), data.selected);
        compare(map.activeMapType.tag, data.active);
        compare(settings.selectMapType({ "supportedMapTypes": [], "activeMapType": null }), false);
    }

    function test_pluginFromTheSettings() {
        var settings = createTemporaryObject(settingsComponent, testCase, {
            "provider": "itemsoverlay", "name": "Empty Map", "appendMapTypes": false, "sortMapTypes": true
        });
        settings.mapSources = [{ "url": "file:///maps", "recursive": true }];
        var map = createTemporaryObject(mapComponent, testCase, { "mapSettings": settings });
        var plugin = map.plugin;
        compare(plugin.preferred, ["itemsoverlay"]);
        compare(plugin.name, "itemsoverlay");
        verify(plugin.isAttached);
        var parameters = {};
        for (var i = 0; i < plugin.parameters.length; i++) {
            parameters[plugin.parameters[i].name] = plugin.parameters[i].value;
        }
        compare(parameters["Terrix.mapping.mapTypes.append"], false);
        compare(parameters["Terrix.mapping.mapTypes.sort"], true);
        compare(parameters["Terrix.mapping.mapTypes.mapSources"][0].url, "file:///maps");
        compare(parameters["Terrix.mapping.mapTypes.filter.mode"], Velkit.network.isOnline ? "any" : "offline");
        tryVerify(function () { return map.supportedMapTypes.length > 0; });
        verify(settings.selectMapType(map));
        compare(map.activeMapType.name, "Empty Map");
    }

    // Unset map sources still give the plugin a list, so it attaches.
    function test_pluginWithoutMapSources() {
        var settings = createTemporaryObject(settingsComponent, testCase, { "provider": "itemsoverlay" });
        var map = createTemporaryObject(mapComponent, testCase, { "mapSettings": settings });
        verify(map.plugin.isAttached);
        tryVerify(function () { return map.supportedMapTypes.length > 0; });
    }

    // The tests' plugin folders offer no provider but "itemsoverlay", so a
    // map that prefers a missing provider lands there and fetches nothing.
    function test_missingProviderFallsBackOffline() {
        if (!Velkit.environment.value("TALLYFORM_QT_PLUGIN_ROOT")) {
            skip("Qt's own plugin folders: a fallback could reach the network");
        }
        var settings = createTemporaryObject(settingsComponent, testCase, { "provider": "NoSuchProvider" });
        var map = createTemporaryObject(mapComponent, testCase, { "mapSettings": settings });
        compare(map.plugin.name, "itemsoverlay");
    }

    function test_attributionLinks_data() {
        return [
            { tag: "https", link: "https://example.org/terms", opened: true },
            { tag: "http with blanks", link: "  http://example.org/", opened: true },
            { tag: "upper case", link: "HTTPS://example.org/", opened: true },
            { tag: "file", link: "file:///etc/passwd", opened: false },
            { tag: "custom scheme", link: "terrix-survey://open?item=1", opened: false },
            { tag: "javascript", link: "javascript:alert(1)", opened: false },
            { tag: "scheme only", link: "https://", opened: false },
            { tag: "relative", link: "terms.html", opened: false },
            { tag: "empty", link: "", opened: false }
        ];
    }

    function test_attributionLinks(data) {
        compare(MapLinks.isWebLink(data.link), data.opened);
        if (!data.opened) {
            TestLog.clear();
            compare(MapLinks.openWebLink(data.link), false);
            verify(TestLog.contains("Map link refused:"));
        }
    }
}
