import QtQuick 2.2
import QtGraphicalEffects 1.0
import Terrix.Velkit.Runtime 1.0

// A small map of a local tile package that darkens everything but the area
// the main map shows, so that the user sees where the main map is.
Item {
    id: overviewMap

    property Map map: null
    property string basemapPath
    property alias glow: glow
    property alias markupLayer: markupLayer
    property string fillColor: "#60000000"
    property bool initialized: false
    property var baseLayer
    property alias northArrow: northArrow

    width: 200
    height: width * 0.665

    function zoomAll() {
        innerMap.mapRotation = 0;
        innerMap.extent = tiledLayer.fullExtent;
    }

    function updateView() {
        if (!initialized || !map || map.status !== Enums.MapStatusReady)
            return;
        var visible = map.visibleExtent;
        var tiles = tiledLayer.extent;
        if (!visible || !tiles)
            return;
        visible.reverseAllPaths();
        var inner = visible.json.rings;
        var outer = [[tiles.xMin, tiles.yMax], [tiles.xMax, tiles.yMax], [tiles.xMax, tiles.yMin],
                     [tiles.xMin, tiles.yMin], [tiles.xMin, tiles.yMax]];
        footprintLayer.removeAllGraphics();
        footprintLayer.addGraphic({
            geometry: { rings: inner && inner.length > 0 ? [outer, inner[0]] : [outer],
                        spatialReference: tiles.spatialReference ? tiles.spatialReference.json : undefined },
            symbol: { type: "vexaSFS", style: "vexaSFSSolid", color: fillColor }
        });
    }

    RectangularGlow {
        id: glow

        anchors.fill: innerMap
        glowRadius: 10
        spread: 0.2
        color: "black"
        cornerRadius: 10
    }

    Map {
        id: innerMap

        objectName: "overviewInnerMap"
        anchors.fill: parent
        wrapAroundEnabled: true
        vexaLogoVisible: false

        TerrixLocalTiledLayer {
            id: tiledLayer

            path: overviewMap.basemapPath
        }

        GraphicsLayer {
            id: footprintLayer

            objectName: "footprintLayer"
        }

        GraphicsLayer {
            id: markupLayer
        }

        NorthArrow {
            id: northArrow

            anchors {
                top: parent.top
                right: parent.right
                margins: 5
            }
            size: 20
        }

        onStatusChanged: {
            if (status === Enums.MapStatusReady)
                fullExtent = tiledLayer.fullExtent;
        }
        onExtentChanged: overviewMap.updateView()
    }

    Connections {
        target: overviewMap.map
        function onExtentChanged() { overviewMap.updateView(); }
    }

    // The main map's first extents come before it settles; the footprint
    // waits a second for them.
    Timer {
        interval: 1000
        running: true
        repeat: false
        onTriggered: {
            overviewMap.initialized = true;
            overviewMap.updateView();
        }
    }

    Component.onCompleted: {
        if (!map && parent && parent.objectType === "Map")
            map = parent;
        if (map && baseLayer)
            innerMap.insertLayer(baseLayer, 0);
    }
}
