import QtQuick 2.15

import "../../../../../app/qml/XForms/location"

// What a location control needs around it in a test besides the form view
// (which the test declares with the id xform, so the control finds it): map
// settings on Qt's "itemsoverlay" provider, the real shared position source
// fed by a scripted source, and a record that keeps every store.
Item {
    id: fixture

    property alias source: source
    property alias manager: manager
    property alias settings: settings
    property alias formData: formData

    anchors.fill: parent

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

    QtObject {
        id: formData

        property var changeBinding
        // [nodeset, value] of every store, in order.
        property var stores: []

        function setValue(binding, value) {
            changeBinding = binding;
            stores.push([binding["@nodeset"], value]);
        }

        function lastValue() {
            return stores.length > 0 ? stores[stores.length - 1][1] : "nothing stored";
        }
    }
}
