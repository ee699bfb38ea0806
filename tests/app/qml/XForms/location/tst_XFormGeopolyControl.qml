import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/controls"
import "../../../../../app/qml/XForms/location"
import "../standins"

// Line and area questions: the value drawn on a fitted preview map (Qt's
// "itemsoverlay" provider), points that do not parse dropped, stale shapes
// removed, and the position button that only switches the source.
Item {
    id: root

    width: 400
    height: 600

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
        mapSettings: XFormMapSettings {
            provider: "itemsoverlay"
        }
        positionSourceManager: manager
    }

    ScriptedPositionSource {
        id: source
    }

    XFormPositionSourceManager {
        id: manager

        positionSource: source
    }

    QtObject {
        id: fakeFormData

        property var changeBinding
    }

    Item {
        id: group

        property bool relevant: true

        width: root.width
        height: root.height
    }

    Component {
        id: controlComponent

        XFormGeopolyControl {
            formData: fakeFormData
            binding: ({ "@nodeset": "/data/shape", "@type": "geoshape" })
            formElement: ({ "@ref": "/data/shape" })
        }
    }

    TestCase {
        id: testCase

        name: "XFormGeopolyControl"
        when: windowShown

        function make(properties) {
            var control = createTemporaryObject(controlComponent, group, properties || {});
            tryVerify(function () { return control.previewMap.supportedMapTypes.length > 0; });
            return control;
        }

        function path(control) {
            return control.mapPoly.path.map(function (coordinate) {
                return [coordinate.latitude, coordinate.longitude];
            });
        }

        function init() {
            group.relevant = true;
            fakeFormData.changeBinding = undefined;
            TestLog.clear();
        }

        function cleanup() {
            manager.reset();
        }

        function test_shapes_data() {
            return [
                { tag: "area of four points", polygon: true,
                  text: "-37.80 144.90;-37.80 145.00;-37.90 145.00;-37.80 144.90",
                  path: [[-37.8, 144.9], [-37.8, 145], [-37.9, 145], [-37.8, 144.9]] },
                { tag: "line of two points", polygon: false, text: "-37.8 144.9 10 5; -37.9 145.0",
                  path: [[-37.8, 144.9], [-37.9, 145]] },
                { tag: "bad pieces dropped", polygon: false, text: "-37.8 144.9 10 5 99;north east;95 10; ;",
                  path: [[-37.8, 144.9]] }
            ];
        }

        function test_shapes(data) {
            var control = make({ "polygon": data.polygon });
            if (data.polygon) {
                compare(String(control.mapPoly.color), "#40000000");
                compare(control.mapPoly.border.width, 2);
                compare(String(control.mapPoly.border.color), "#00ffff");
                verify(control.mapPoly.hasOwnProperty("path") && !control.mapPoly.hasOwnProperty("line"));
            } else {
                compare(control.mapPoly.line.width, 2);
                compare(String(control.mapPoly.line.color), "#00ffff");
            }
            verify(control.previewMap.mapItems.indexOf(control.mapPoly) >= 0);
            control.setValue(data.text);
            compare(path(control), data.path);
            verify(TestLog.contains("poly: " + data.path.length + " points"));
            verify(!TestLog.contains("144.9"));
        }

        // The map fits the shape 100 ms after the value, not at once.
        function test_fitsTheShape() {
            var control = make({ "polygon": true });
            var map = control.previewMap;
            var centre = map.center;
            control.setValue("10 20;10 21;11 21");
            compare(map.center, centre);
            verify(control.zoomTimer.running);
            tryVerify(function () { return !control.zoomTimer.running; }, 1000);
            fuzzyCompare(map.center.latitude, 10.5, 0.05);
            fuzzyCompare(map.center.longitude, 20.5, 0.05);
        }

        // A value that holds no line or area leaves none on the map.
        function test_staleShapes_data() {
            return [
                { tag: "text without a point", value: "no points here", path: [] },
                { tag: "undefined", value: undefined, path: [] },
                { tag: "a number", value: 12, path: [] },
                { tag: "an object", value: {}, path: [[1, 2], [3, 4]] },
                { tag: "null", value: null, path: [[1, 2], [3, 4]] }
            ];
        }

        function test_staleShapes(data) {
            var control = make();
            control.setValue("1 2;3 4");
            control.setValue(data.value);
            compare(path(control), data.path);
        }

        function test_relevanceRemovesTheShape() {
            var control = make();
            control.setValue("1 2;3 4");
            group.relevant = false;
            compare(path(control), []);
        }

        function test_calculatedValues() {
            var control = make();
            control.calculatedValue = "1 2;3 4";
            compare(path(control), [[1, 2], [3, 4]]);
            // Its own binding was the last written: not shown.
            fakeFormData.changeBinding = control.binding;
            control.calculatedValue = "5 6;7 8";
            compare(path(control), [[1, 2], [3, 4]]);
        }

        function test_positionButton() {
            var control = make();
            var button = findChild(control, "positionButton");
            verify(button.visible);
            mouseClick(button);
            verify(control.positionSourceConnection.active);
            compare(manager.referenceCount, 1);
            // Positions are ignored.
            source.report(1, 2);
            compare(path(control), []);
            control.setValue("1 2");
            verify(!control.positionSourceConnection.active);
            mouseClick(button);
            mouseClick(findChild(control, "pressArea"));
            verify(!control.positionSourceConnection.active);
            compare(manager.referenceCount, 0);
        }

        function test_readOnly() {
            var control = make({ "binding": { "@nodeset": "/data/shape", "@readonly": "true()" } });
            verify(!findChild(control, "positionButton").visible);
            verify(!findChild(control, "pressArea").enabled);
        }

        function test_errorText() {
            var control = make();
            var text = findChild(control, "errorText");
            verify(!text.visible);
            control.positionSourceConnection.activate();
            source.sourceError = 0;
            compare(text.text, "Position source access error");
            verify(text.visible);
            verify(!control.positionSourceConnection.active);
            source.sourceError = 3;
        }

        function test_previewAvailable() {
            var control = make();
            verify(findChild(control, "previewMap").visible);
            verify(!findChild(control, "notAvailableText").visible);
            verify(findChild(control, "pressArea").enabled);
        }
    }
}
