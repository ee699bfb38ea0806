import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/location"

// The form map on Qt's "itemsoverlay" provider, fed by a scripted position
// source through the real manager: following the device, the accuracy
// circle and pulse ring, the map buttons and the coordinates panel.
Item {
    id: root

    width: 400
    height: 400

    ScriptedPositionSource {
        id: source
    }

    XFormPositionSourceManager {
        id: manager

        positionSource: source
    }

    XFormMapSettings {
        id: settings

        provider: "itemsoverlay"
    }

    Component {
        id: mapComponent

        XFormMap {
            // Small enough for zoom level 0 to show the whole world.
            width: 256
            height: 256
            mapSettings: settings
            plugin: XFormMapPlugin {
                mapSettings: settings
            }
            positionSourceConnection: XFormPositionSourceConnection {
                positionSourceManager: manager
            }
        }
    }

    TestCase {
        id: testCase

        name: "XFormMap"
        when: windowShown

        property var map
        property var connection
        property var controls

        function init() {
            source.valid = true;
            map = createTemporaryObject(mapComponent, root, { "zoomLevel": 10 });
            connection = map.positionSourceConnection;
            controls = map.mapControls;
            tryVerify(function () { return map.supportedMapTypes.length > 0; });
        }

        function cleanup() {
            connection.release();
            manager.reset();
        }

        function report(latitude, longitude, accuracy) {
            source.report(latitude, longitude, new Date(), accuracy === undefined ? {}
                          : { "horizontalAccuracy": accuracy, "horizontalAccuracyValid": true });
        }

        function button(name) {
            return findChild(controls, name);
        }

        function test_autopanFollowsUntilTheUserPans() {
            map.center = QtPositioning.coordinate(0, 0);
            map.positionMode = map.positionModeAutopan;
            connection.activate();
            report(-37.8, 144.9, 10);
            fuzzyCompare(map.center.latitude, -37.8, 1e-6);
            fuzzyCompare(map.center.longitude, 144.9, 1e-6);
            mouseDrag(map, 40, 60, 120, 100);
            compare(map.positionMode, map.positionModeOn);
            var centre = map.center;
            report(-37.7, 145.0, 10);
            compare(map.center, centre);
            // The position stays shown.
            compare(map.positionIndicator.center.latitude, -37.7);
            verify(map.positionIndicator.visible);
        }

        function test_indicator_data() {
            return [
                { tag: "with accuracy", accuracy: 25, radius: 25, color: "#8000b2ff" },
                { tag: "without accuracy", accuracy: undefined, radius: -1, color: "#80ff0000" }
            ];
        }

        function test_indicator(data) {
            verify(!map.positionIndicator.visible);
            verify(!map.pulseRing.visible);
            connection.activate();
            report(-37.8, 144.9, data.accuracy);
            var indicator = map.positionIndicator;
            verify(indicator.visible);
            verify(map.pulseRing.visible);
            compare(indicator.radius, data.radius);
            compare(String(indicator.color), data.color);
            compare(indicator.center.latitude, -37.8);
            compare(map.pulseRing.center, indicator.center);
            connection.release();
            verify(!indicator.visible);
            verify(!map.pulseRing.visible);
        }

        // The ring is at least 10 scaled pixels wide on the ground.
        function test_pulseRingRadius_data() {
            var pixels = 10 * Velkit.displayScaleFactor;
            return [
                { tag: "equator, zoom 0", latitude: 0, zoom: 0, accuracy: undefined,
                  radius: 40075000 / 256 * pixels },
                { tag: "sixty degrees, zoom 2", latitude: 60, zoom: 2, accuracy: 5,
                  radius: 40075000 * 0.5 / 1024 * pixels },
                { tag: "accuracy wider than the pixels", latitude: 0, zoom: 18, accuracy: 50, radius: 50 }
            ];
        }

        function test_pulseRingRadius(data) {
            map.zoomLevel = data.zoom;
            compare(map.zoomLevel, data.zoom);
            connection.activate();
            report(data.latitude, 10, data.accuracy);
            fuzzyCompare(map.pulseRing.radius, data.radius, data.radius * 1e-9);
        }

        function test_buttonsShown_data() {
            return [
                { tag: "all", buttons: 15, shown: ["zoomInButton", "homeButton", "zoomOutButton", "positionButton"] },
                { tag: "zoom in and home", buttons: 5, shown: ["zoomInButton", "homeButton"] },
                { tag: "position only", buttons: 8, shown: ["positionButton"] }
            ];
        }

        function test_buttonsShown(data) {
            controls.buttons = data.buttons;
            var shown = [];
            for (var i = 0; i < controls.children.length; i++) {
                var child = controls.children[i];
                if (child.visible && child.objectName) {
                    shown.push(child.objectName);
                }
            }
            compare(shown, data.shown);
            verify(button("zoomInButton").width === 40 * Velkit.displayScaleFactor);
        }

        function test_withoutABackEndThePositionButtonHides() {
            source.valid = false;
            verify(!button("positionButton").visible);
            verify(button("zoomInButton").visible);
            verify(button("homeButton").visible);
            verify(button("zoomOutButton").visible);
        }

        function test_zoomButtons() {
            mouseClick(button("zoomInButton"));
            compare(map.zoomLevel, 10.5);
            mouseClick(button("zoomOutButton"));
            mouseClick(button("zoomOutButton"));
            compare(map.zoomLevel, 9.5);
            map.zoomLevel = map.maximumZoomLevel;
            var zoomIn = button("zoomInButton");
            verify(!zoomIn.enabled);
            compare(String(findChild(zoomIn, "buttonText").color), String(controls.disabledColor).toLowerCase());
            mouseClick(zoomIn);
            compare(map.zoomLevel, map.maximumZoomLevel);
            mouseClick(button("zoomOutButton"));
            verify(zoomIn.enabled);
            compare(String(findChild(zoomIn, "buttonText").color), String(controls.color).toLowerCase());
        }

        function test_home() {
            map.positionMode = map.positionModeAutopan;
            map.center = QtPositioning.coordinate(10, 10);
            mouseClick(button("homeButton"));
            compare(map.positionMode, 0);
            compare(map.zoomLevel, 9);
            fuzzyCompare(map.center.latitude, -37.830643, 1e-6);
            fuzzyCompare(map.center.longitude, 144.96552, 1e-6);
        }

        function test_positionButtonCycle() {
            var position = button("positionButton");
            var image = findChild(position, "buttonImage");
            verify(String(image.source).indexOf("images/position-off.png") >= 0);
            // Off → following.
            mouseClick(position);
            verify(connection.active);
            compare(manager.referenceCount, 1);
            compare(map.positionMode, map.positionModeAutopan);
            verify(String(image.source).indexOf("images/position-autopan.png") >= 0);
            report(-37.8, 144.9, 5);
            // The user pans; a click follows again at once. The click waits
            // for the pan's flick to end: a press during it would take up the
            // pan again (and end following) before the button sees it.
            mouseDrag(map, 40, 60, 120, 100);
            compare(map.positionMode, 0);
            tryVerify(function () { return !map.gesture.panActive; });
            verify(String(image.source).indexOf("images/position-on.png") >= 0);
            mouseClick(position);
            compare(map.positionMode, map.positionModeAutopan);
            fuzzyCompare(map.center.latitude, -37.8, 1e-6);
            verify(connection.active);
            // Following → off.
            mouseClick(position);
            compare(map.positionMode, map.positionModeOn);
            verify(!connection.active);
            compare(manager.referenceCount, 0);
            verify(!map.positionIndicator.visible);
            verify(String(image.source).indexOf("images/position-off.png") >= 0);
        }

        // Presses the button and lets it go once it reports the hold.
        function hold(item) {
            var held = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: 'pressAndHold' }",
                                                testCase);
            held.target = item;
            mousePress(item);
            held.wait(5000);
            mouseRelease(item);
        }

        function test_positionButtonHold() {
            var position = button("positionButton");
            // Held while off: only the fade restarts.
            hold(position);
            verify(!connection.active);
            compare(manager.referenceCount, 0);
            connection.activate();
            hold(position);
            verify(!connection.active);
            compare(manager.referenceCount, 0);
        }

        function test_fader() {
            controls.fader.timeoutDuration = 10;
            controls.fader.animationDuration = 10;
            controls.fader.start();
            tryVerify(function () { return controls.opacity < 0.4; });
            // A press brings the column back and fades it again.
            mousePress(button("homeButton"));
            compare(controls.opacity, 1);
            mouseRelease(button("homeButton"));
            tryVerify(function () { return controls.opacity < 0.4; });
        }
    }
}
