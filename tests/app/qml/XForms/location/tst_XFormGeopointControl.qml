import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/controls"
import "../standins"

// Geopoint questions with the real shared position source fed by a scripted
// one: capture once or averaged, the accuracy threshold, stored and typed
// values, calculations, relevance, and the preview's map.
Item {
    id: root

    width: 400
    height: 700

    GeopointFixture {
        id: fixture
    }

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
        mapSettings: fixture.settings
        positionSourceManager: fixture.manager

        Item {
            id: group

            property bool relevant: true

            width: parent.width
            height: parent.height
        }
    }

    Component {
        id: controlComponent

        XFormGeopointControl {
            formData: fixture.formData
            binding: ({ "@nodeset": "/data/spot", "@type": "geopoint" })
            formElement: ({ "@ref": "/data/spot" })
        }
    }

    TestCase {
        id: testCase

        name: "XFormGeopointControl"
        when: windowShown

        property var source: fixture.source
        property var manager: fixture.manager

        function make(properties) {
            var control = createTemporaryObject(controlComponent, group, properties || {});
            tryVerify(function () { return control.previewMap.supportedMapTypes.length > 0; });
            return control;
        }

        function element(threshold) {
            return { "@ref": "/data/spot", "@accuracyThreshold": threshold };
        }

        function report(latitude, longitude, accuracy) {
            source.report(latitude, longitude, new Date(), accuracy === undefined ? {}
                          : { "horizontalAccuracy": accuracy, "horizontalAccuracyValid": true });
        }

        function text(control, name) {
            var item = findChild(control, name);
            return item.visible ? item.text : undefined;
        }

        function init() {
            group.relevant = true;
            fixture.formData.stores = [];
            fixture.formData.changeBinding = undefined;
            source.valid = true;
            TestLog.clear();
        }

        function cleanup() {
            manager.reset();
        }

        function test_startsCapturingUnlessReviewing_data() {
            return [
                { tag: "new record", auto: true, count: 1 },
                { tag: "review mode", auto: false, count: 0 }
            ];
        }

        function test_startsCapturingUnlessReviewing(data) {
            var control = make({ "autoActivatePositionSource": data.auto });
            compare(manager.referenceCount, data.count);
            compare(control.positionSourceConnection.active, data.auto);
            verify(!control.isValid);
            // Zoomed out as far as the preview goes.
            compare(control.previewMap.zoomLevel, control.previewMap.minimumZoomLevel);
            compare(text(control, "noLocationText"), "No Location");
            compare(String(findChild(control, "coordsHeader").color), "#ff0000");
            verify(findChild(control, "pressVeil").visible);
        }

        // A single capture ends with the first fix within the threshold; one
        // outside it is shown in red while capturing goes on.
        function test_singleCapture_data() {
            return [
                { tag: "no threshold", threshold: undefined, fixes: [50], ended: [true] },
                { tag: "threshold 0 is none", threshold: "0", fixes: [50], ended: [true] },
                { tag: "negative threshold is none", threshold: "-5", fixes: [50], ended: [true] },
                { tag: "12 m then exactly 10 m", threshold: "10", fixes: [12, 10], ended: [false, true] },
                { tag: "no accuracy counts as accurate", threshold: "10", fixes: [undefined], ended: [true] }
            ];
        }

        function test_singleCapture(data) {
            var control = make({ "formElement": element(data.threshold) });
            var header = findChild(control, "coordsHeader");
            for (var i = 0; i < data.fixes.length; i++) {
                report(-37.8, 144.9 + i / 100, data.fixes[i]);
                compare(control.positionSourceConnection.active, !data.ended[i], "fix " + i);
                compare(control.changeReason, 4);
                verify(control.isValid);
                if (data.ended[i]) {
                    compare(String(header.color), "#80000000");
                    compare(text(control, "thresholdText"), undefined);
                } else {
                    compare(String(header.color), "#ff0000");
                    compare(text(control, "thresholdText"), "Coordinates are not within the accuracy threshold of 10 m");
                    compare(String(findChild(control, "accuracyCircle").color), "#40ff0000");
                }
            }
            var stored = fixture.formData.lastValue();
            compare(stored.type, "point");
            compare(stored.y, -37.8);
            compare(control.previewMap.zoomLevel, 14);
            compare(manager.referenceCount, 0);
        }

        function test_averaging() {
            var control = make({ "formElement": element("10"), "autoActivatePositionSource": false });
            control.positionHeld();
            verify(control.positionSourceConnection.active);
            verify(control.geoposition.averaging);
            report(10, 20, 4);
            report(50, 50, 30);
            report(11, 21, 6);
            // Held again while it runs: the counters stay.
            control.positionHeld();
            report(12, 22, 8);
            compare(control.geoposition.averageCount, 3);
            compare(control.averageTotalCount, 4);
            compare(control.geoposition.latitude, 11);
            compare(control.horizontalAccuracy, 6);
            compare(text(control, "averageText"), "Averaged 3 of 4 positions (0 seconds)");
            tryCompare(control, "averageSeconds", 1, 1600);
            control.positionClicked();
            verify(!control.positionSourceConnection.active);
            verify(!control.geoposition.averaging);
            verify(findChild(control, "averageText").visible);
            compare(fixture.formData.lastValue().y, 11);
        }

        function test_positionButton() {
            var control = make({ "autoActivatePositionSource": false });
            var button = findChild(control, "positionImageButton");
            verify(String(button.source).indexOf("images/position-off.png") >= 0);
            mouseClick(button);
            verify(control.positionSourceConnection.active);
            verify(String(button.source).indexOf("images/position-on.png") >= 0);
            mouseClick(button);
            verify(!control.positionSourceConnection.active);
            source.valid = false;
            verify(!findChild(control, "positionButton").visible);
        }

        function test_textValues_data() {
            return [
                { tag: "two numbers", value: "-37.8 144.9", latitude: -37.8, reason: 2, stored: true },
                { tag: "with altitude and accuracy", value: "-37.8 144.9 12.5 3", latitude: -37.8, reason: 2,
                  stored: true },
                { tag: "latitude 95", value: "95 144.9", latitude: 10, reason: 4, stored: false },
                { tag: "no numbers", value: "here", latitude: 10, reason: 4, stored: false }
            ];
        }

        // Unreadable text changes nothing: value, capture and reason stay.
        function test_textValues(data) {
            var control = make({ "formElement": element("10") });
            report(10, 20, 50);
            verify(control.positionSourceConnection.active);
            fixture.formData.stores = [];
            control.setValue(data.value);
            compare(control.geoposition.latitude, data.latitude);
            compare(control.changeReason, data.reason);
            compare(control.positionSourceConnection.active, !data.stored);
            compare(fixture.formData.stores.length, data.stored ? 1 : 0);
            compare(TestLog.contains("Geopoint value not readable as a coordinate"), !data.stored);
        }

        function test_objectValue() {
            var control = make({ "autoActivatePositionSource": false });
            control.setValue({ "x": 144.9, "y": -37.8, "z": 5, "horizontalAccuracy": 2 }, 3);
            compare(control.changeReason, 3);
            verify(control.isValid);
            compare(text(control, "accuracyText"), "± 2 m");
            compare(control.previewMap.zoomLevel, 14);
            fuzzyCompare(control.previewMap.center.latitude, -37.8, 1e-9);
            verify(findChild(control, "mapMarker").visible);
            // The altitude group shows only for fields that store altitude.
            verify(!findChild(control, "altitudeGroup").visible);
        }

        function test_altitudeGroup() {
            var control = make({ "autoActivatePositionSource": false,
                                 "binding": { "@nodeset": "/data/spot", "@vexa:fieldType": "vexaFieldTypePointZ" } });
            control.setValue("-37.8 144.9 12.25");
            verify(findChild(control, "altitudeGroup").visible);
            compare(findChild(control, "altitudeText").text, "12.3m");
        }

        // No location stores no value, so a required question stays empty.
        function test_emptyValues_data() {
            return [
                { tag: "undefined", clear: function (control) { control.setValue(undefined); } },
                { tag: "null", clear: function (control) { control.setValue(null); } },
                { tag: "relevance lost", clear: function () { group.relevant = false; } }
            ];
        }

        function test_emptyValues(data) {
            var control = make({ "autoActivatePositionSource": false });
            control.setValue("-37.8 144.9", 3);
            data.clear(control);
            verify(!control.isValid);
            compare(control.changeReason, 2);
            compare(fixture.formData.stores.length, 2);
            compare(fixture.formData.lastValue(), undefined);
        }

        function test_calculatedValues() {
            var control = make({ "autoActivatePositionSource": false });
            control.calculatedValue = "-37.8 144.9";
            compare(control.changeReason, 3);
            compare(control.geoposition.latitude, -37.8);
            var loader = control.calculateButtonLoader;
            verify(loader.active);
            verify(!loader.visible);
            // A position: the recalculate button shows.
            control.positionSourceConnection.activate();
            report(10, 20);
            compare(control.changeReason, 4);
            verify(loader.visible);
            mouseClick(findChild(control, "calculateButton"));
            compare(control.geoposition.latitude, -37.8);
            compare(control.changeReason, 3);
            verify(!loader.visible);
            // A location placed by hand keeps calculations out.
            control.changeReason = 1;
            control.calculatedValue = "1 2";
            compare(control.geoposition.latitude, -37.8);
            verify(loader.visible);
        }

        function test_forcedPositions_data() {
            return [
                { tag: "replaces a calculated location", reason: 3, latitude: 10 },
                { tag: "never one the user accepted", reason: 1, latitude: -37.8 }
            ];
        }

        function test_forcedPositions(data) {
            var control = make({ "autoActivatePositionSource": false });
            control.setValue("-37.8 144.9", data.reason);
            manager.setPostion(QtPositioning.coordinate(10, 20));
            compare(control.geoposition.latitude, data.latitude);
        }

        function test_readOnly_data() {
            return [
                { tag: "with a value", value: "-37.8 144.9", button: false },
                { tag: "empty", value: undefined, button: true }
            ];
        }

        function test_readOnly(data) {
            var control = make({ "autoActivatePositionSource": false,
                                 "binding": { "@nodeset": "/data/spot", "@readonly": "true()" } });
            control.setValue(data.value);
            compare(findChild(control, "positionButton").visible, data.button);
            verify(!findChild(control, "pressVeil").visible);
            verify(!findChild(control, "pressArea").enabled);
        }

        function test_previewPlugin() {
            var control = make();
            var plugin = control.previewMap.plugin;
            compare(plugin.preferred, ["itemsoverlay"]);
            var names = [];
            for (var i = 0; i < plugin.parameters.length; i++) {
                names.push(plugin.parameters[i].name);
            }
            compare(names, ["Terrix.mapping.mapTypes.append", "Terrix.mapping.mapTypes.sort",
                            "Terrix.mapping.mapTypes.mapSources", "Terrix.mapping.mapTypes.filter.mode"]);
            verify(findChild(control, "previewMap").visible);
            verify(!findChild(control, "notAvailableText").visible);
        }

        function test_logLeavesCoordinatesOut() {
            var control = make();
            report(-37.8123, 144.9567, 3);
            control.setValue("-12.3456 98.7654");
            verify(!TestLog.contains("37.8123") && !TestLog.contains("12.3456"));
        }
    }
}
