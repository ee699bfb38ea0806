import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/controls"
import "../standins"

// Coordinates typed on the capture page of a question without a location, as
// a user types them: the labelled button, then latitude, then longitude, by
// keys, and one press of OK. The texts are read as the system's locale reads
// a decimal question's text (this file runs once more under a German locale),
// and what the reading refuses is marked in place and never stored.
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
            binding: ({ "@nodeset": "/data/spot", "@type": "geopoint" })
            formElement: ({ "@ref": "/data/spot", "label": "Where" })
            autoActivatePositionSource: false
        }
    }

    Component {
        id: formPage

        Item {}
    }

    TestCase {
        name: "XFormTypedCoordinates"
        when: windowShown

        readonly property bool commaLocale: Qt.locale().decimalPoint === ","
        property var control
        property var page

        function init() {
            xform.popoverStackView.clear();
            xform.popoverStackView.push(formPage);
            control = createTemporaryObject(controlComponent, group);
            fixture.formData.stores = [];
            mouseClick(findChild(control, "pressArea"));
            page = xform.popoverStackView.currentItem;
            verify(page && findChild(page, "footer"), "no capture page");
        }

        function cleanup() {
            xform.popoverStackView.clear();
            fixture.manager.reset();
        }

        // Into the field as a user goes: a click, then the keys.
        function typeInto(name, text) {
            var field = findChild(page, name);
            mouseClick(field);
            tryVerify(function () { return field.activeFocus; });
            for (var i = 0; i < text.length; i++) {
                keyClick(text.charAt(i));
            }
            return field;
        }

        function startTyping() {
            // Before any position the readout says so, in words.
            var noLocation = findChild(page, "noLocationText");
            verify(noLocation.visible);
            compare(noLocation.text, "No location");
            verify(!findChild(page, "latitudeText").visible, findChild(page, "latitudeText").text);
            mouseClick(findChild(page, "typeCoordinatesButton"));
            verify(findChild(page, "entryFields").visible);
            // The field says what to type.
            verify(findChild(page, "latitudeField").placeholderText.indexOf(commaLocale ? "48,1374" : "48.1374") >= 0,
                   findChild(page, "latitudeField").placeholderText);
        }

        function test_typedPointIsStored_data() {
            return [
                { tag: "points", latitude: "48.1374", longitude: "11.5755", y: 48.1374, x: 11.5755 },
                { tag: "commas", latitude: "48,1374", longitude: "-0,1277", y: 48.1374, x: -0.1277, commaOnly: true },
                { tag: "a comma and a point", latitude: "-33,8688", longitude: "151.2093", y: -33.8688, x: 151.2093,
                  commaOnly: true },
                { tag: "the limits", latitude: "-90", longitude: "180", y: -90, x: 180 },
                { tag: "the equator and the meridian", latitude: "0", longitude: "-0.5", y: 0, x: -0.5 }
            ];
        }

        function test_typedPointIsStored(data) {
            if (data.commaOnly && !commaLocale) {
                skip("a comma is a decimal mark only where the locale writes one");
            }
            startTyping();
            typeInto("latitudeField", data.latitude);
            var longitude = typeInto("longitudeField", data.longitude);
            // The map sent home by its own button keeps its hands off the
            // typed point.
            mouseClick(findChild(page, "homeButton"));
            // Nothing from the map or the latitude found its way in.
            compare(longitude.text, data.longitude);
            compare(findChild(page, "latitudeField").text, data.latitude);
            mouseClick(findChild(page, "okButton"));
            tryCompare(xform.popoverStackView, "depth", 1);
            var stored = fixture.formData.lastValue();
            verify(stored && typeof stored === "object", JSON.stringify(stored));
            compare(stored.y, data.y);
            compare(stored.x, data.x);
        }

        // A text the reading refuses stays as typed, is marked with the
        // form's invalid-input message, and OK stores nothing.
        function test_refusedTextIsMarked_data() {
            var rows = [
                { tag: "letters", field: "latitude", text: "48a" },
                { tag: "a word", field: "longitude", text: "east" },
                { tag: "two commas", field: "latitude", text: "48,1,3" },
                { tag: "two points", field: "longitude", text: "11.5.7" },
                { tag: "a comma and a point", field: "latitude", text: "4,8.1" },
                { tag: "a mark alone", field: "longitude", text: "." },
                { tag: "latitude beyond 90", field: "latitude", text: "90.0001" },
                { tag: "latitude below -90", field: "latitude", text: "-91" },
                { tag: "longitude beyond 180", field: "longitude", text: "180.5" },
                { tag: "longitude below -180", field: "longitude", text: "-181" },
                { tag: "an overlong number", field: "latitude", text: "48.1374" + "0".repeat(40) + "1" }
            ];
            if (!commaLocale) {
                rows.push({ tag: "a comma in a point locale", field: "latitude", text: "48,1374" });
            }
            return rows;
        }

        function test_refusedTextIsMarked(data) {
            startTyping();
            var other = data.field === "latitude" ? "longitude" : "latitude";
            typeInto(other + "Field", other === "latitude" ? "48.1374" : "11.5755");
            typeInto(data.field + "Field", data.text);
            var message = findChild(findChild(page, data.field + "Entry"), "invalidMessage");
            verify(!message.visible, "marked while still typing");

            // Where OK stands while there is a point to accept.
            var footer = findChild(page, "footer");
            mouseClick(footer, footer.width - 20, footer.height - 20);
            wait(50);
            verify(message.visible, "no invalid-value message");
            verify(findChild(message, "invalidMessageText").text.indexOf("input is invalid") >= 0);
            compare(findChild(page, data.field + "Field").text, data.text);
            compare(xform.popoverStackView.currentItem, page);
            compare(JSON.stringify(fixture.formData.stores), "[]");
            verify(!control.isValid);
        }
    }
}
