import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0

// A small map application: a basemap tile package under the parcels of a
// mobile geodatabase and graphics layers; a click on a parcel selects it
// (cyan), a click elsewhere adds a stop where it lands, the second stop solves the local route
// between them over the streets' network and draws it, Escape clears the
// stops and the route. An address typed into the box at the top and
// accepted with Enter is geocoded by the local locator: its best candidate
// is marked by a yellow square and becomes a stop.
Item {
    id: app
    width: 512
    height: 512

    property string basemapPath: ""
    property string streetsPath: ""
    property string locatorPath: ""
    property string parcelsPath: ""
    readonly property alias map: map
    readonly property alias parcels: parcels
    readonly property alias graphics: graphics
    readonly property alias routeGraphics: routeGraphics
    readonly property alias symbols: symbols
    // The stops' graphic ids, in the order of the clicks.
    property var stopIds: []
    property string routeId: ""
    readonly property alias routeTask: routeTask
    readonly property alias locator: locator
    readonly property alias addressInput: addressInput
    // The last geocode's best candidate and its square's graphic id.
    property var candidate: null
    property string candidateId: ""
    // Geocodes answered (completed or failed), for whoever waits on one.
    property int geocodesAnswered: 0
    // The last solve's first route; null before, after a failed solve and
    // after Escape.
    property var route: null

    AppSymbols { id: symbols }

    Geodatabase { id: parcelsGeodatabase; path: app.parcelsPath }

    Component { id: graphicComponent; Graphic {} }
    Component { id: stopComponent; StopGraphic {} }

    NAFeaturesAsFeature { id: stopFeatures }

    LocalRouteTask {
        id: routeTask
        database: app.streetsPath
        network: "Streets_ND"
        onSolveStatusChanged: {
            if (solveStatus === Enums.SolveStatusCompleted)
                app.showRoute(solveResult)
        }
    }

    LocalRouteTaskParameters {
        id: routeParameters
        task: routeTask
        stops: stopFeatures
        impedanceAttributeName: "Length"
        useHierarchy: false
        returnStops: true
        returnDirections: true
        restrictUTurns: Enums.UTurnRestrictionAllowBacktrack
    }

    LocalLocator {
        id: locator
        path: app.locatorPath
        onGeocodeStatusChanged: {
            if (geocodeStatus === Enums.GeocodeStatusCompleted)
                app.showCandidate(geocodeResults)
            if (geocodeStatus === Enums.GeocodeStatusCompleted || geocodeStatus === Enums.GeocodeStatusErrored)
                ++app.geocodesAnswered
        }
    }

    function geocode(address) {
        if (candidateId !== "")
            graphics.removeGraphic(candidateId)
        candidateId = ""
        candidate = null
        locator.geocode({ "SingleLine": address }, ["*"], map.spatialReference)
    }

    function showCandidate(results) {
        var best = null
        for (var i = 0; i < results.length; ++i)
            if (!best || results[i].score > best.score)
                best = results[i]
        if (!best)
            return
        candidate = best
        var square = graphicComponent.createObject(app, { geometry: best.location, symbol: symbols.candidate })
        candidateId = graphics.addGraphic(square)
        addStop(best.location)
    }

    function addStop(point) {
        var graphic = graphicComponent.createObject(app, { geometry: point, symbol: symbols.stop })
        var id = graphics.addGraphic(graphic)
        if (Number(id) <= 0)
            return id
        stopIds = stopIds.concat([id])
        stopFeatures.addFeature(stopComponent.createObject(app, { geometry: point }))
        // The task reads the stops' features as they are when it solves.
        if (stopIds.length === 2)
            routeTask.solve(routeParameters)
        return id
    }

    function showRoute(result) {
        // A solve that ends after Escape cleared its stops draws nothing.
        if (!result || result.routes.length === 0 || stopIds.length < 2)
            return
        route = result.routes[0]
        var line = graphicComponent.createObject(app, { geometry: route.route.geometry, symbol: symbols.route })
        routeId = routeGraphics.addGraphic(line)
    }

    function clearStops() {
        for (var i = 0; i < stopIds.length; ++i)
            graphics.removeGraphic(stopIds[i])
        if (routeId !== "")
            routeGraphics.removeGraphic(routeId)
        if (candidateId !== "")
            graphics.removeGraphic(candidateId)
        stopIds = []
        routeId = ""
        candidateId = ""
        candidate = null
        route = null
        stopFeatures.clearFeatures()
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
        FeatureLayer {
            id: parcels
            selectionColor: "cyan"
            featureTable: GeodatabaseFeatureTable {
                geodatabase: parcelsGeodatabase
                featureServiceLayerName: "Parcels"
            }
        }
        // The route beneath the stops, which stay visible on it.
        GraphicsLayer { id: routeGraphics }
        GraphicsLayer { id: graphics }

        onMouseClicked: {
            var hit = parcels.findFeatures(mouse.x, mouse.y, 0, 1)
            if (hit.length > 0) {
                parcels.clearSelection()
                parcels.selectFeature(hit[0])
            } else {
                app.addStop(mouse.mapPoint)
            }
        }
        onKeyPressed: {
            if (key.key === Qt.Key_Escape)
                app.clearStops()
        }
    }

    TextInput {
        id: addressInput
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 4 }
        height: 20
        font.pixelSize: 14
        onAccepted: app.geocode(text)
    }
}
