import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.Controls 1.0
import Terrix.Velkit.Runtime.WebMap 1.0

// The widgets and the web map in a German session: the plugin's translator
// gives their texts in the system's language.
Item {
    id: root
    width: 400
    height: 300

TestCase {
    id: testCase
    name: "WidgetTranslations"
    when: windowShown

    Component {
        id: widgetsComponent
        Item {
            anchors.fill: parent
            property alias positionButton: positionButton
            property alias items: items
            PositionDisplayButton { id: positionButton }
            PortalItemsView { id: items; portal: Portal { url: "http://127.0.0.1:1" } }
        }
    }

    Component {
        id: webMapComponent
        WebMap {
            anchors.fill: parent
            vexaLogoVisible: false
            portal: null
        }
    }

    SignalSpy { id: errorSpy; signalName: "webMapError" }

    function test_positionButtonTexts() {
        var widgets = createTemporaryObject(widgetsComponent, root)
        var button = widgets.positionButton
        compare(button.button.tooltip, "Position anzeigen")
        var texts = []
        for (var i = 0; i < button.menu.items.length; ++i)
            texts.push(button.menu.items[i].text)
        compare(texts, ["Aus", "Ein", "Automatisch verschieben", "Navigation", "Kompass"])
    }

    function test_portalItemDetails() {
        var widgets = createTemporaryObject(widgetsComponent, root)
        var details = widgets.items.infoDetails({ itemType: "Web Map", owner: "anna", created: 1, modified: 2 })
        compare(details, "Typ : Web Map\r\nBesitzer : anna\r\nErstellt : 1\r\nZuletzt geändert : 2")
    }

    function test_webMapTexts() {
        var webMap = createTemporaryObject(webMapComponent, root)
        compare(webMap.openStreetMapAttributionText, "Kartendaten \u00a9 OpenStreetMap-Mitwirkende, CC BY-SA")
        errorSpy.target = webMap
        errorSpy.clear()
        webMap.taskError({ requestError: null })
        webMap.updateMap("{ not json")
        webMap.addBaseMapLayer(null, { id: "b1", type: "Other" })
        compare(errorSpy.count, 3)
        compare(errorSpy.signalArguments[0][0], "Es ist ein Fehler aufgetreten!")
        compare(errorSpy.signalArguments[1][0], "Die Webkarte ist kein gültiges JSON.")
        compare(errorSpy.signalArguments[2][0],
                "Die Grundkarte wird nicht unterstützt. Die Standardkarte wird verwendet. b1 - Other")
    }
}
}
