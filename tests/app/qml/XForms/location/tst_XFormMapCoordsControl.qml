import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/location"
import "../../../../../app/qml/XForms/widgets"

// The coordinates panel edits the latitude and longitude of the object it is
// placed in; its validators refuse what is off the globe.
Item {
    id: host

    property real latitude: -37.8
    property real longitude: 144.9

    readonly property QtObject xform: QtObject {
        property XFormStyle style: XFormStyle {}
        property int languageDirection: Qt.LeftToRight
    }

    width: 300
    height: 200

    XFormMapCoordsControl {
        id: panel
    }

    TestCase {
        name: "XFormMapCoordsControl"
        when: windowShown

        function init() {
            host.latitude = -37.8;
            host.longitude = 144.9;
        }

        function type(field, text) {
            field.forceActiveFocus();
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (var i = 0; i < text.length; i++) {
                keyClick(text.charAt(i));
            }
            keyClick(Qt.Key_Return);
        }

        function test_showsTheHost() {
            compare(findChild(panel, "latitudeField").text, "-37.8");
            compare(findChild(panel, "longitudeField").text, "144.9");
            compare(panel.width, host.width - 10);
        }

        function test_typing_data() {
            return [
                { tag: "latitude", field: "latitudeField", text: "45.5", latitude: 45.5, longitude: 144.9 },
                { tag: "latitude 91 refused", field: "latitudeField", text: "91", latitude: -37.8, longitude: 144.9 },
                { tag: "longitude", field: "longitudeField", text: "-179.25", latitude: -37.8, longitude: -179.25 },
                { tag: "longitude 181 refused", field: "longitudeField", text: "181", latitude: -37.8, longitude: 144.9 }
            ];
        }

        function test_typing(data) {
            var field = findChild(panel, data.field);
            type(field, data.text);
            compare(host.latitude, data.latitude);
            compare(host.longitude, data.longitude);
        }
    }
}
