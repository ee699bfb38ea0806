import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0

// A small map application: a basemap tile package under a graphics layer;
// a click adds a stop where it lands, Escape clears the stops.
Item {
    id: app
    width: 512
    height: 512

    property string basemapPath: ""
    readonly property alias map: map
    readonly property alias graphics: graphics
    readonly property alias symbols: symbols
    // The stops' graphic ids, in the order of the clicks.
    property var stopIds: []

    AppSymbols { id: symbols }

    Component { id: graphicComponent; Graphic {} }

    function addStop(point) {
        var graphic = graphicComponent.createObject(app, { geometry: point, symbol: symbols.stop })
        var id = graphics.addGraphic(graphic)
        if (Number(id) > 0)
            stopIds = stopIds.concat([id])
        return id
    }

    function clearStops() {
        for (var i = 0; i < stopIds.length; ++i)
            graphics.removeGraphic(stopIds[i])
        stopIds = []
    }

    Map {
        id: map
        anchors.fill: parent
        focus: true
        vexaLogoVisible: false
        animationMode: Enums.AnimationModeNoAnimation
        // The basemap's tiles stop far above the streets' scale: the one-colour
        // tiles of its deepest level are drawn enlarged beneath them.
        maxMapScale: 100

        TerrixLocalTiledLayer { id: basemap; path: app.basemapPath }
        GraphicsLayer { id: graphics }

        onMouseClicked: app.addStop(mouse.mapPoint)
        onKeyPressed: {
            if (key.key === Qt.Key_Escape)
                app.clearStops()
        }
    }
}
