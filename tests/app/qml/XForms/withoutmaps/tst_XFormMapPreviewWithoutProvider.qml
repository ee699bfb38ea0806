import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/controls"
import "../location"
import "../standins"

// The location previews on a system without any map provider (the test's
// plugin folder offers none): a text in place of the map, and no press area.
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
            verify(!findChild(control, "pressArea").enabled);
        }

        function test_emptyGeopointShowsNoVeil() {
            var control = createTemporaryObject(geopointComponent, group);
            verify(!findChild(control, "pressVeil").visible);
            verify(!findChild(control, "notAvailableText").visible);
            compare(findChild(control, "noLocationText").text, "No Location");
        }
    }
}
