import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/controls"
import "../location"
import "../standins"

// The location previews on a system without any map provider (the test's
// plugin folder offers none): a text in place of the map; a geopoint still
// takes typed coordinates on its capture page, also without a position
// source.
Item {
    id: root

    width: 400
    height: 600

    GeopointFixture {
        id: fixture
    }

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
        mapSettings: fixture.settings
        positionSourceManager: fixture.manager

        Column {
            id: group

            property bool relevant: true

            width: parent.width
        }
    }

    Component {
        id: geopointComponent

        XFormGeopointControl {
            formData: fixture.formData
            binding: ({ "@nodeset": "/data/spot", "@type": "geopoint" })
            autoActivatePositionSource: false
        }
    }

    Component {
        id: geopolyComponent

        XFormGeopolyControl {
            formData: fixture.formData
            binding: ({ "@nodeset": "/data/shape", "@type": "geotrace" })
        }
    }

    Component {
        id: formPage

        Item {}
    }

    TestCase {
        name: "XFormMapPreviewWithoutProvider"
        when: windowShown

        function init() {
            if (!/without-maps$/.test(Velkit.environment.value("TALLYFORM_QT_PLUGIN_ROOT"))) {
                skip("runs where Qt finds no map provider at all");
            }
        }

        function test_previews_data() {
            return [
                { tag: "geopoint online", component: geopointComponent, online: true,
                  text: "Map preview not available" },
                { tag: "geopoint offline", component: geopointComponent, online: false,
                  text: "Offline map preview not available" },
                { tag: "line online", component: geopolyComponent, online: true, text: "Map preview not available" },
                { tag: "line offline", component: geopolyComponent, online: false,
                  text: "Offline map preview not available" }
            ];
        }

        function test_previews(data) {
            var control = createTemporaryObject(data.component, group);
            control.isOnline = data.online;
            control.setValue("-37.8 144.9");
            var text = findChild(control, "notAvailableText");
            tryVerify(function () { return text.visible; });
            compare(control.previewMap.supportedMapTypes.length, 0);
            verify(!control.previewMap.visible);
            compare(text.text, data.text);
        }

        function cleanup() {
            fixture.source.valid = true;
            fixture.manager.reset();
            xform.popoverStackView.clear();
        }

        function test_emptyGeopointInvitesToTypeCoordinates() {
            var control = createTemporaryObject(geopointComponent, group);
            verify(findChild(control, "pressVeil").visible);
            compare(findChild(control, "pressText").text, "Press to type the coordinates");
            verify(!findChild(control, "notAvailableText").visible);
            compare(findChild(control, "noLocationText").text, "No Location");
        }

        // No position source, or one that never answers: the strip says so
        // in plain words, nothing spins, and a click on the preview opens the
        // capture page, where typed coordinates become the answer.
        function test_coordinatesTypedWithoutPositionSource_data() {
            return [
                { tag: "no source", valid: false, text: "No position source on this device" },
                { tag: "silent source", valid: true, text: "No position came from the position source" }
            ];
        }

        function test_coordinatesTypedWithoutPositionSource(data) {
            fixture.source.valid = data.valid;
            var control = createTemporaryObject(geopointComponent, group,
                                                { autoActivatePositionSource: true, positionTimeout: 300 });
            var noSource = findChild(control, "noSourceText");
            tryVerify(function () { return noSource.visible; }, 5000);
            verify(noSource.text.indexOf(data.text) === 0, noSource.text);
            verify(!control.positionSourceConnection.active, "still waiting for a position");

            // The form's own page under the capture page, as in the program.
            xform.popoverStackView.push({ item: formPage, immediate: true });
            mouseClick(findChild(control, "pressArea"));
            var page = xform.popoverStackView.currentItem;
            verify(page && findChild(page, "footerPressArea"), "no capture page");
            tryVerify(function () { return !xform.popoverStackView.busy; });
            mouseClick(findChild(page, "footerPressArea"));
            tryVerify(function () { return page.editingCoords; });
            typeInto(findChild(page, "latitudeField"), "48.2");
            typeInto(findChild(page, "longitudeField"), "16.37");
            mouseClick(findChild(page, "okButton"));
            tryVerify(function () { return xform.popoverStackView.currentItem !== page; });

            var value = fixture.formData.lastValue();
            verify(value && typeof value === "object", JSON.stringify(value));
            // A point geometry, as it is sent.
            compare(value.type, "point");
            compare(value.y, 48.2);
            compare(value.x, 16.37);
            compare(value.spatialReference.wkid, 4326);
            verify(control.isValid);
            verify(!noSource.visible, "a location was given");
        }

        // The capture page without a map says why, and its map takes no room,
        // so it asks for no tiles of a map type that does not exist; the
        // preview's map takes none either.
        function test_noMapForThisLocation() {
            var control = createTemporaryObject(geopointComponent, group);
            compare(control.previewMap.height, 0);
            xform.popoverStackView.push({ item: formPage, immediate: true });
            mouseClick(findChild(control, "pressArea"));
            var page = xform.popoverStackView.currentItem;
            verify(page && page.map, "no capture page");
            tryVerify(function () { return !xform.popoverStackView.busy; });
            var text = findChild(page, "noMapText");
            verify(text.visible);
            verify(text.text.indexOf("No map for this location") === 0, text.text);
            compare(page.map.height, 0);
            verify(!page.map.visible);
            verify(findChild(page, "footerPressArea").visible, "the coordinates cannot be typed");
        }

        // The map-types panel of a map without any types keeps its own
        // width at the right edge, says there is nothing to choose, and
        // closes each way a user tries; the page is usable again after. The
        // page has no map-types button without a map: the panel is opened
        // as that button opens it.
        function test_emptyMapTypesPanelCloses_data() {
            return [
                { tag: "close button", close: function (page, panel) { mouseClick(findChild(panel, "closeButton")); } },
                { tag: "click outside", close: function (page, panel) { mouseClick(page, 20, page.height / 2); } },
                { tag: "Escape", close: function (page, panel) { keyClick(Qt.Key_Escape); } },
                { tag: "back key", close: function (page, panel) { keyClick(Qt.Key_Back); } }
            ];
        }

        function test_emptyMapTypesPanelCloses(data) {
            var control = createTemporaryObject(geopointComponent, group);
            xform.popoverStackView.push({ item: formPage, immediate: true });
            mouseClick(findChild(control, "pressArea"));
            var page = xform.popoverStackView.currentItem;
            verify(page && page.mapMenuPanel, "no capture page");
            tryVerify(function () { return !xform.popoverStackView.busy; });
            var panel = page.mapMenuPanel;
            panel.animationDuration = 50;

            panel.show();
            tryCompare(panel, "x", page.width - panel.width);
            verify(panel.visible);
            compare(panel.width, 220 * Velkit.displayScaleFactor);
            var empty = findChild(panel, "menuEmptyText");
            verify(empty.visible, "the empty panel says nothing");
            compare(empty.text, "This map has no map types to choose from.");
            var closeButton = findChild(panel, "closeButton");
            var corner = closeButton.mapToItem(root, 0, 0);
            verify(corner.x >= 0 && corner.x + closeButton.width <= root.width, "the close button is off screen");

            data.close(page, panel);
            tryCompare(panel, "visible", false);
            mouseClick(findChild(page, "backButton"));
            tryVerify(function () { return xform.popoverStackView.currentItem !== page; });
        }

        function typeInto(field, text) {
            mouseClick(field);
            tryVerify(function () { return field.activeFocus; });
            field.selectAll();
            for (var i = 0; i < text.length; i++)
                keyClick(text.charAt(i));
            keyClick(Qt.Key_Return);
        }
    }
}
