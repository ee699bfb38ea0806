import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/controls"
import "../standins"

// The capture page, opened from a geopoint control's preview: where it
// starts, following the device, pressing, tapping and typing, and what the
// control takes back on OK or back.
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
            height: 200
        }
    }

    Component {
        id: controlComponent

        XFormGeopointControl {
            formData: fixture.formData
            binding: ({ "@nodeset": "/data/spot", "@type": "geopoint", "@vexa:fieldType": "vexaFieldTypePointZ" })
            formElement: ({ "@ref": "/data/spot", "label": "Where", "hint": "Stand still" })
            autoActivatePositionSource: false
        }
    }

    Component {
        id: formPage

        Item {}
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    SignalSpy {
        id: rejectedSpy

        signalName: "rejected"
    }

    TestCase {
        id: testCase

        name: "XFormGeopointCapture"
        when: windowShown

        property var source: fixture.source
        property var manager: fixture.manager
        property var control
        property var page

        // The form itself lies at the bottom of the form's stack, as in XForm.
        function init() {
            xform.popoverStackView.clear();
            xform.popoverStackView.push(formPage);
            fixture.settings.previewZoomLevel = 14;
            fixture.settings.mobileOnly = true;
            control = createTemporaryObject(controlComponent, group);
            tryVerify(function () { return control.previewMap.supportedMapTypes.length > 0; });
            TestLog.clear();
        }

        function cleanup() {
            xform.popoverStackView.clear();
            manager.reset();
        }

        function open(previewZoom) {
            if (previewZoom !== undefined) {
                control.previewMap.zoomLevel = previewZoom;
            }
            mouseClick(findChild(control, "pressArea"));
            page = xform.popoverStackView.currentItem;
            verify(page);
            acceptedSpy.target = page;
            rejectedSpy.target = page;
            acceptedSpy.clear();
            rejectedSpy.clear();
            return page;
        }

        function report(latitude, longitude, accuracy) {
            source.report(latitude, longitude, new Date(), accuracy === undefined ? {}
                          : { "horizontalAccuracy": accuracy, "horizontalAccuracyValid": true });
        }

        function shown(name) {
            var item = findChild(page, name);
            return item.visible ? item.text : undefined;
        }

        function typeInto(name, text) {
            var field = findChild(page, name);
            field.forceActiveFocus();
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (var i = 0; i < text.length; i++) {
                keyClick(text.charAt(i));
            }
            keyClick(Qt.Key_Return);
        }

        function test_opensOnThePoint_data() {
            return [
                { tag: "preview 10 rises to 14", previewZoom: 10, zoom: 14 },
                { tag: "preview 16 stays", previewZoom: 16, zoom: 16 }
            ];
        }

        function test_opensOnThePoint(data) {
            control.setValue("-37.8 144.9 20 3");
            open(data.previewZoom);
            compare(page.map.zoomLevel, data.zoom);
            fuzzyCompare(page.map.center.latitude, -37.8, 1e-6);
            compare(page.map.positionMode, page.map.positionModeOn);
            compare(manager.referenceCount, 0);
            compare(page.editHorizontalAccuracy, 3);
            compare(shown("accuracyText"), "± 3 m");
            compare(shown("altitudeText"), "20.0m");
            compare(shown("titleText"), "Where");
            compare(shown("hintText"), "Stand still");
            verify(findChild(page, "okButton").visible);
            verify(page.map.plugin === control.previewMap.plugin);
        }

        function test_followsWithoutAPoint() {
            open();
            verify(!page.isEditValid);
            verify(isNaN(page.editLatitude));
            verify(!findChild(page, "okButton").visible);
            compare(page.map.positionMode, page.map.positionModeAutopan);
            compare(manager.referenceCount, 1);
            // Each fix places the point with its own accuracy.
            report(-37.8, 144.9, 4.56789);
            compare(page.editLatitude, -37.8);
            compare(page.editLongitude, 144.9);
            compare(shown("accuracyText"), "± 4.56789 m");
            var circle = findChild(page, "accuracyCircle");
            verify(circle.visible);
            compare(circle.radius, 4.56789);
            fuzzyCompare(page.map.center.latitude, -37.8, 1e-6);
            compare(page.map.zoomLevel, 14);
            report(-37.7, 144.8);
            compare(page.editLatitude, -37.7);
            compare(shown("accuracyText"), undefined);
            verify(!circle.visible);
            // The same spot again still carries the fix's accuracy.
            report(-37.7, 144.8, 2);
            compare(page.editHorizontalAccuracy, 2);
        }

        function test_pressAndTap() {
            control.setValue("-37.8 144.9 20 3");
            open(14);
            var map = page.map;
            mouseClick(map, map.width / 2, map.height / 2);
            verify(isNaN(map.centerHorizontalAccuracy));
            verify(!findChild(page, "accuracyCircle").visible);
            compare(shown("accuracyText"), undefined);
            compare(shown("altitudeText"), undefined);
            var x = Math.round(map.width / 4);
            var y = Math.round(map.height / 4);
            var target = map.toCoordinate(Qt.point(x, y));
            mouseClick(map, x, y);
            fuzzyCompare(page.editLatitude, target.latitude, 1e-6);
            fuzzyCompare(page.editLongitude, target.longitude, 1e-6);
            fuzzyCompare(map.center.latitude, target.latitude, 1e-6);
            fuzzyCompare(findChild(page, "geopointMarker").coordinate.latitude, target.latitude, 1e-6);
        }

        // The fields start with the point; a refused latitude leaves no
        // point to accept; the map follows the typed point; one OK accepts.
        function test_typedCoordinates() {
            control.setValue("-37.8 144.9");
            open(14);
            mouseClick(findChild(page, "footerPressArea"), 5, 5);
            verify(page.editingCoords);
            verify(findChild(page, "entryFields").visible);
            compare(findChild(page, "latitudeField").text, "-37.8");
            compare(findChild(page, "longitudeField").text, "144.9");
            typeInto("latitudeField", "95");
            verify(isNaN(page.editLatitude));
            verify(!findChild(page, "okButton").visible);
            typeInto("latitudeField", "-30.5");
            compare(page.editLatitude, -30.5);
            typeInto("longitudeField", "150.25");
            compare(page.editLongitude, 150.25);
            fuzzyCompare(page.map.center.latitude, -30.5, 1e-6);
            fuzzyCompare(page.map.center.longitude, 150.25, 1e-6);
            mouseClick(findChild(page, "okButton"));
            compare(acceptedSpy.count, 1);
            tryCompare(xform.popoverStackView, "depth", 1);
            compare(control.geoposition.latitude, -30.5);
            compare(control.geoposition.longitude, 150.25);
            compare(control.changeReason, 1);
            compare(fixture.formData.lastValue().y, -30.5);
            verify(!TestLog.contains("-30.5"));
        }

        function test_emptiedFieldIsNoPoint() {
            control.setValue("-37.8 144.9");
            open(14);
            mouseClick(findChild(page, "footerPressArea"), 5, 5);
            var field = findChild(page, "latitudeField");
            field.action();
            verify(isNaN(page.editLatitude));
            verify(!page.isEditValid);
            verify(!findChild(page, "okButton").visible);
        }

        function test_acceptedBeforeThePop() {
            open();
            report(-37.8, 144.9, 5);
            var depthAtAccept = -1;
            page.accepted.connect(function () {
                depthAtAccept = xform.popoverStackView.depth;
            });
            mouseClick(findChild(page, "okButton"));
            compare(depthAtAccept, 2);
            tryCompare(xform.popoverStackView, "depth", 1);
            // The page's activation is returned.
            compare(manager.referenceCount, 0);
            compare(control.changeReason, 1);
            compare(control.horizontalAccuracy, 5);
        }

        function test_backLeavesTheValue() {
            control.setValue("-37.8 144.9", 3);
            open(14);
            mouseDrag(page.map, 100, 100, 60, 40);
            mouseClick(findChild(page, "backButton"));
            compare(rejectedSpy.count, 1);
            compare(acceptedSpy.count, 0);
            tryCompare(xform.popoverStackView, "depth", 1);
            compare(control.geoposition.latitude, -37.8);
            compare(control.changeReason, 3);
        }

        function test_mapTypesMenu_data() {
            return [
                { tag: "mobile only", mobileOnly: true },
                { tag: "every type", mobileOnly: false }
            ];
        }

        function test_mapTypesMenu(data) {
            fixture.settings.mobileOnly = data.mobileOnly;
            open();
            var types = page.map.supportedMapTypes;
            var expected = [];
            for (var i = 0; i < types.length; i++) {
                if (!data.mobileOnly || types[i].mobile) {
                    expected.push(types[i].name);
                }
            }
            var listed = [];
            for (var j = 0; j < page.mapMenu.items.length; j++) {
                listed.push(page.mapMenu.items[j].text);
            }
            compare(listed, expected);
            if (!data.mobileOnly) {
                verify(listed.length > 0);
                verify(page.mapMenu.items[0].checked);
            }
        }
    }
}
