import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.WebMap 1.0

// Web maps loaded from the portal stand-in into a map in a window: the
// item's description and data, the basemap it names and the errors of
// entries it cannot show.
Item {
    id: root
    width: 400
    height: 300

TestCase {
    id: testCase
    name: "WebMapLoading"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")

    Component {
        id: webMapComponent
        WebMap {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            portal: Portal { url: testCase.standIn }
            openStreetMapTileServerUrls: [testCase.standIn + "/osm/a/"]
            defaultBasemapUrl: testCase.standIn + "/none/Terrix/rest/services/World_Street_Map/MapServer"
        }
    }

    SignalSpy { id: errorSpy; signalName: "webMapError" }

    function post(path, body) {
        var request = new XMLHttpRequest()
        request.open("POST", standIn + path, false)
        request.send(JSON.stringify(body))
        compare(request.status, 200, request.responseText)
        return JSON.parse(request.responseText)
    }

    function webMapItem(id, data, extra) {
        var item = { id: id, title: id, type: "Web Map", access: "public", dataText: JSON.stringify(data),
                     extent: [[-10, -5], [10, 5]] }
        for (var key in extra)
            item[key] = extra[key]
        return item
    }

    function initTestCase() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        var osm = { baseMap: { baseMapLayers: [{ id: "osm", type: "OpenStreetMap" }] },
                    operationalLayers: [{ id: "odd", layerType: "NoSuchLayer", url: "http://127.0.0.1:1/x" },
                                        "not an entry", 7],
                    bookmarks: [{ name: "Centre", extent: { xmin: -1, ymin: -1, xmax: 1, ymax: 1 } }, { name: "none" },
                                { extent: { xmin: 0, ymin: 0, xmax: 2, ymax: 2 } }],
                    applicationProperties: { viewing: { search: { enabled: true, layers: [] } } } }
        var other = { baseMap: { baseMapLayers: [{ id: "b1", type: "Other" }] } }
        var service = standIn + "/terrix/server/rest/services/World/MapServer"
        var layers = { baseMap: { baseMapLayers: [{ id: "base", url: service }] },
                       operationalLayers: [
                           { id: "limited", url: service, minScale: 50000, maxScale: 1000, visibility: false,
                             opacity: 0.5, layerDefinition: { minScale: 100000, maxScale: 0 } },
                           { id: "second", url: service, layerType: "TerrixMapServiceLayer", refreshInterval: 2,
                             visibleLayers: [1, 4, 99] },
                           { id: "sublayer", url: service + "/0", layerType: "NoSuchLayer" },
                           { id: "wrongUrl", url: 5 }] }
        var tiled = { baseMap: { baseMapLayers: [{ id: "tiles", type: "WebTiledLayer", copyright: "Stand-in tiles",
                                                   templateUrl: standIn + "/osm/{subDomain}/{level}/{col}/{row}.png",
                                                   subDomains: ["a"] }] } }
        var point = { type: "vexaSMS", style: "vexaSMSCircle", color: [255, 0, 0, 255], size: 8 }
        var collection = { baseMap: { baseMapLayers: [{ id: "base", url: service }] },
                           operationalLayers: [{ id: "notes", title: "Notes", featureCollection: { layers: [
                               { layerDefinition: { drawingInfo: { renderer: { type: "simple", symbol: point } } },
                                 featureSet: { features: [
                                     { geometry: { x: 1, y: 2, spatialReference: { wkid: 4326 } }, attributes: { n: 1 } },
                                     { geometry: { x: 3, y: 4, spatialReference: { wkid: 4326 } }, attributes: { n: 2 } },
                                     "not a feature"] } },
                               { layerDefinition: { drawingInfo: { renderer: { type: "heatmap" } } } },
                               5] } }] }
        var many = []
        for (var m = 0; m < 10000; ++m)
            many.push({ id: "c" + m, featureCollection: { layers: "layers" } })
        var big = { baseMap: { baseMapLayers: [{ id: "base", url: service }] }, operationalLayers: many }
        var fill = { type: "vexaSFS", style: "vexaSFSSolid", color: [0, 128, 0, 255] }
        var features = { baseMap: { baseMapLayers: [{ id: "base", url: service }] },
                         operationalLayers: [{ id: "trees", title: "Trees", layerType: "TerrixFeatureLayer",
                                               url: standIn + "/server/rest/services/Query/FeatureServer/0",
                                               layerDefinition: { definitionExpression: "1=1", drawingInfo: {
                                                   renderer: { type: "simple", symbol: fill } } } }] }
        // A service's layer by URL alone: a feature layer over the service's table.
        var unique = { type: "uniqueValue", field1: "NAME", uniqueValueInfos: [
            { value: "oak", label: "Oak", symbol: fill },
            { value: "elm", label: "Elm", symbol: { type: "vexaSFS", style: "vexaSFSSolid", color: [0, 0, 255, 255] } }] }
        var serviceLayers = { baseMap: { baseMapLayers: [{ id: "base", url: service }] },
                              operationalLayers: [
                                  { id: "sites", url: standIn + "/server/rest/services/Query/FeatureServer/0",
                                    layerDefinition: { definitionExpression: "1=1", minScale: 500000,
                                                       drawingInfo: { renderer: unique } } },
                                  // A renderer over a field the layer lacks is refused.
                                  { id: "untitled", title: "", url: standIn + "/server/rest/services/Query/FeatureServer/1",
                                    layerDefinition: { drawingInfo: { renderer: {
                                        type: "simple", symbol: fill, visualVariables: [] } } } },
                                  { id: "refused", url: standIn + "/server/rest/services/Query/FeatureServer/2",
                                    layerDefinition: { drawingInfo: { renderer: {
                                        type: "uniqueValue", field1: "kind", uniqueValueInfos: [
                                            { value: "oak", label: "Oak", symbol: fill }] } } } }] }
        // Sub-layers A and B list each other as their sub-layers.
        var cycle = standIn + "/terrix/server/rest/services/Cycle/MapServer"
        var cycles = { baseMap: { baseMapLayers: [{ id: "base", url: service }] },
                       operationalLayers: [{ id: "cycle", url: cycle, visibleLayers: [1, 1, 0, 1],
                                             layers: [{ id: 0, layers: [{ id: 1 }] }, { id: 1, layers: [{ id: 0 }] }] }] }
        var wrongKinds = { baseMap: { baseMapLayers: "layers" }, operationalLayers: { url: 5 } }
        post("/_server/items", { reset: true, items: [
            webMapItem("wmosm", osm),
            webMapItem("wmother", other),
            webMapItem("wmlayers", layers),
            webMapItem("wmcollection", collection),
            webMapItem("wmbig", big),
            webMapItem("wmfeatures", features),
            webMapItem("wmservice", serviceLayers),
            webMapItem("wmcycle", cycles),
            webMapItem("wmtiled", tiled, { extent: [[-180, -85], [180, 85]] }),
            webMapItem("wmwrong", wrongKinds),
            webMapItem("wmnotjson", "x", { dataText: "{ not json" }),
            webMapItem("wmgone", osm, { failures: { info: { status: 500 } } })
        ] })
    }

    function loaded(id) {
        var webMap = createTemporaryObject(webMapComponent, root, { webMapId: id })
        errorSpy.target = webMap
        errorSpy.clear()
        return webMap
    }

    function test_anOpenStreetMapWebMapLoads() {
        var webMap = loaded("wmosm")
        ignoreWarning(new RegExp("Unsupported layer - Layer cannot be created\\. NoSuchLayer odd"))
        ignoreWarning(new RegExp("Bookmark without extent skipped: .*none"))
        tryVerify(function() { return webMap.webMapInfo !== undefined }, 10000)
        compare(webMap.defaultExtent.xMin, -10)
        compare(webMap.defaultExtent.yMin, -5)
        compare(webMap.defaultExtent.xMax, 10)
        compare(webMap.defaultExtent.yMax, 5)
        compare(webMap.searchInfo.enabled, true)
        compare(webMap.webmapLayersCount, 4)
        compare(webMap.basemapLayersCount, 1)
        var osm = webMap.layerByIndex(0)
        compare(osm.name, "osm")
        compare(osm.minZoomLevel, 0)
        compare(osm.maxZoomLevel, 20)
        verify(osm.attributionText.indexOf("OpenStreetMap contributors") >= 0)
        verify(osm.attributionText.indexOf("CC BY-SA") >= 0)
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        // Only the entry objects count; none of them could be made.
        compare(webMap.operationalLayersCount, 1)
        compare(webMap.layerCount, 1)
        compare(webMap.bookmarksModel.count, 2)
        compare(webMap.bookmarksModel.get(0).name, "Centre")
        compare(webMap.bookmarksModel.get(1).name, "")
        compare(webMap.bookmarksModel.get(1).extent.xmax, 2)
        // The item's extent in the map's Web Mercator: 10 degrees are 1113195 m.
        var home = webMap.initialExtent
        verify(home !== null)
        verify(Math.abs(home.xMin + 1113194.9) < 1 && Math.abs(home.xMax - 1113194.9) < 1, home.xMin + " " + home.xMax)
        verify(Math.abs(home.yMax - 557305.3) < 1, home.yMax)
        compare(webMap.mapControls.homeExtent, home)
        compare(webMap.findOperationalLayer("odd").layerType, "NoSuchLayer")
        compare(webMap.findOperationalLayer("none"), null)
        compare(webMap.findOperationalSubLayer("odd", 0), null)
        compare(errorSpy.count, 0)
    }

    function contentRequests() {
        var request = new XMLHttpRequest()
        request.open("GET", standIn + "/_server/requests", false)
        request.send()
        var paths = []
        var all = JSON.parse(request.responseText)
        for (var i = 0; i < all.length; ++i) {
            var match = /\/content\/items\/.*$/.exec(all[i].path)
            if (match)
                paths.push(match[0])
        }
        return paths
    }

    function clearRequests() {
        var request = new XMLHttpRequest()
        request.open("DELETE", standIn + "/_server/requests", false)
        request.send()
    }

    Component {
        id: noPortalComponent
        WebMap {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            portal: null
            openStreetMapTileServerUrls: [testCase.standIn + "/osm/a/"]
        }
    }

    Component { id: portalComponent; Portal { url: testCase.standIn } }

    // Without a portal nothing is asked; setting one starts the load: the
    // item's description, then its data.
    function test_aPortalStartsTheLoadOfTheItemThenItsData() {
        clearRequests()
        var webMap = createTemporaryObject(noPortalComponent, root, { webMapId: "wmosm" })
        ignoreWarning(new RegExp("Unsupported layer - Layer cannot be created\\. NoSuchLayer odd"))
        ignoreWarning(new RegExp("Bookmark without extent skipped: .*none"))
        wait(200)
        compare(contentRequests(), [])
        compare(webMap.webMapInfo, undefined)
        webMap.portal = createTemporaryObject(portalComponent, testCase)
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        compare(contentRequests(), ["/content/items/wmosm", "/content/items/wmosm/data"])
        compare(webMap.layerByIndex(0).name, "osm")
    }

    function test_anUnsupportedBasemapFallsBackToTheDefault() {
        clearRequests()
        var webMap = loaded("wmother")
        tryCompare(errorSpy, "count", 1, 10000)
        // Declared with its portal and id, the map loads once.
        wait(200)
        compare(contentRequests(), ["/content/items/wmother", "/content/items/wmother/data"])
        compare(errorSpy.signalArguments[0][0], "Basemap is not supported. Using default. b1 - Other")
        compare(webMap.basemapLayersCount, 1)
        var layer = webMap.layerByIndex(0)
        compare(layer.url, webMap.defaultBasemapUrl)
        compare(layer.name, "b1")
        compare(layer.layerInfo.layerType, "TerrixMapServiceLayer")
    }

    Component {
        id: folderComponent
        FileFolder {}
    }

    // The description and the web map are kept in the folder; the search
    // settings are there before the web map is, and a new id reloads.
    function test_aLoadKeepsItsFilesAndANewIdLoadsAgain() {
        var folder = createTemporaryObject(folderComponent, testCase, { path: windowTestTools.scratchFolder() })
        var order = []
        var webMap = createTemporaryObject(webMapComponent, root, { fileFolder: folder })
        webMap.searchInfoChanged.connect(function() { order.push("searchInfo") })
        webMap.webMapInfoChanged.connect(function() { order.push("webMapInfo") })
        webMap.webMapId = "wmosm"
        ignoreWarning(new RegExp("Unsupported layer - Layer cannot be created\\. NoSuchLayer odd"))
        ignoreWarning(new RegExp("Bookmark without extent skipped: .*none"))
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        // Cleared, then set, and only then the web map.
        compare(order.slice(0, 3), ["searchInfo", "searchInfo", "webMapInfo"])
        verify(folder.fileExists("itemInfo.json"))
        compare(folder.readJsonFile("itemInfo.json").id, "wmosm")
        compare(folder.readJsonFile("webMap.json").baseMap.baseMapLayers[0].id, "osm")

        webMap.webMapId = "wmother"
        tryVerify(function() { return webMap.layerCount === 1 && webMap.layerByIndex(0).name === "b1" }, 20000)
        compare(webMap.searchInfo, null)
        compare(folder.readJsonFile("itemInfo.json").id, "wmother")
    }

    // An id set while the previous one's description or data still loads:
    // the newest id is the one shown, and the older one's web map is never
    // asked for.
    function test_theNewestIdWins_data() {
        // The description's arrival has asked for its data already: that
        // answer is dropped.
        return [{ tag: "at once", olderDataAsked: false },
                { tag: "when the description arrives", onItemInfo: true, olderDataAsked: true }]
    }

    function test_theNewestIdWins(data) {
        clearRequests()
        var webMap = createTemporaryObject(webMapComponent, root, { webMapId: "wmosm" })
        errorSpy.target = webMap
        errorSpy.clear()
        if (data.onItemInfo) {
            webMap.itemInfoChanged.connect(function() {
                if (webMap.itemInfo && webMap.itemInfo.itemId === "wmosm")
                    webMap.webMapId = "wmother"
            })
        } else {
            webMap.webMapId = "wmother"
        }
        tryVerify(function() { return webMap.layerCount === 1 && webMap.layerByIndex(0).name === "b1" }, 20000)
        wait(300)
        compare(webMap.webMapId, "wmother")
        compare(webMap.webMapInfo.baseMap.baseMapLayers[0].id, "b1")
        compare(webMap.layerByIndex(0).name, "b1")
        var asked = contentRequests()
        verify(asked.indexOf("/content/items/wmother") >= 0, JSON.stringify(asked))
        verify(asked.indexOf("/content/items/wmother/data") >= 0, JSON.stringify(asked))
        compare(asked.indexOf("/content/items/wmosm/data") >= 0, data.olderDataAsked, JSON.stringify(asked))
        // Only the fallback of wmother's own basemap is reported.
        compare(errorSpy.count, 1)
        compare(errorSpy.signalArguments[0][0], "Basemap is not supported. Using default. b1 - Other")
    }

    Component {
        id: refusingComponent
        WebMap {
            property var refused: []
            anchors.fill: parent
            vexaLogoVisible: false
            portal: null
            // A map that takes no layer.
            function addLayer(layer) {
                refused.push(layer)
                return false
            }
        }
    }

    // Limits go only to layers the map took.
    function test_aRefusedLayerGetsNoScaleLimits() {
        var webMap = createTemporaryObject(refusingComponent, root)
        webMap.addOperationalLayer(null, { id: "limited", layerType: "TerrixMapServiceLayer", minScale: 50000,
                                           maxScale: 1000, url: standIn + "/terrix/server/rest/services/World/MapServer",
                                           layerDefinition: { minScale: 100000 } })
        compare(webMap.refused.length, 1)
        compare(webMap.refused[0].name, "limited")
        compare(webMap.refused[0].minScale, 0)
        compare(webMap.refused[0].maxScale, 0)
        webMap.refused[0].destroy()
    }

    function test_layerTypesFromTheirUrls_data() {
        return [
            { tag: "a service's sub-layer", url: "http://h/rest/services/S/MapServer/3", type: "TerrixFeatureServiceLayer" },
            { tag: "a feature service's layer", url: "http://h/rest/services/S/FeatureServer/0", type: "TerrixFeatureServiceLayer" },
            { tag: "a map service", url: "http://h/rest/services/S/MapServer", type: "TerrixMapServiceLayer" },
            { tag: "an image service", url: "http://h/rest/services/S/ImageServer", type: "TerrixImageServiceLayer" },
            { tag: "a feature service itself", url: "http://h/rest/services/S/FeatureServer", type: undefined },
            { tag: "no text", url: 5, type: undefined },
        ]
    }

    function test_layerTypesFromTheirUrls(data) {
        var webMap = createTemporaryObject(webMapComponent, root)
        compare(webMap.inferredLayerType(data.url), data.type)
    }

    // The service's layers: the basemap's and two operational ones.
    function test_operationalLayersTakeTheirEntriesAndZoomHomeOnce() {
        var webMap = loaded("wmlayers")
        ignoreWarning(new RegExp("Unsupported layer - Layer cannot be created\\. NoSuchLayer sublayer"))
        ignoreWarning(new RegExp("Unsupported layer - Layer cannot be created\\. undefined wrongUrl"))
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        compare(webMap.operationalLayersCount, 4)
        compare(webMap.layerCount, 3)
        var limited = webMap.layerByName("limited")
        compare(limited.layerInfo.layerType, "TerrixMapServiceLayer")
        compare(limited.minScale, 100000)
        compare(limited.maxScale, 1000)
        compare(limited.visible, false)
        compare(limited.opacity, 0.5)
        compare(webMap.layerByName("second").visible, true)
        compare(webMap.findOperationalLayer("limited"), limited.layerInfo)

        // A dynamic layer's entry shows the listed sub-layers (unknown ids
        // skipped) and refreshes it every so many minutes.
        var second = webMap.layerByName("second")
        tryCompare(second, "status", Enums.LayerStatusInitialized, 20000)
        var shown = []
        for (var i = 0; i < second.layers.length; ++i) {
            if (second.layers[i].visible)
                shown.push(second.layers[i].layerId)
        }
        compare(shown, [1, 4])
        verify(second.refreshTimer.running)
        compare(second.refreshTimer.interval, 120000)
        verify(!limited.refreshTimer.running)

        tryCompare(webMap, "initializedLayersCount", 3, 20000)
        verify(webMap.zoomedHome)
        tryVerify(function() { return Math.abs(webMap.extent.centerX) < 1e-3 && Math.abs(webMap.extent.centerY) < 1e-3 },
                  5000, "centre " + webMap.extent.centerX + " " + webMap.extent.centerY)
        // The user moves on; a layer initialising later leaves the view alone.
        webMap.panTo(webMap.toMapPoint(webMap.width / 4, webMap.height / 4))
        tryVerify(function() { return Math.abs(webMap.extent.centerX) > 1 }, 5000)
        wait(100)
        var moved = webMap.extent.centerX
        webMap.layerInitialized()
        wait(100)
        compare(webMap.extent.centerX, moved)

        // Loading again counts anew.
        webMap.load("wmlayers")
        compare(webMap.initializedLayersCount, 0)
        compare(webMap.operationalLayersCount, 0)
        compare(webMap.basemapLayersCount, 0)
    }

    function recordedTiles() {
        var request = new XMLHttpRequest()
        request.open("GET", standIn + "/_server/mapservice", false)
        request.send()
        return JSON.parse(request.responseText).osm
    }

    // Levels count from the world in one tile: the world view asks for the
    // coarsest tiles only.
    function test_aWebTiledBasemapFillsItsTemplate() {
        var before = recordedTiles().length
        var webMap = loaded("wmtiled")
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        var layer = webMap.layerByIndex(0)
        compare(layer.name, "tiles")
        compare(layer.copyrightText, "Stand-in tiles")
        compare(errorSpy.count, 0)
        var url = layer.tileUrl(3, 5, 7)
        verify(/\/osm\/a\/3\/5\/7\.png$/.test(url), url)
        compare(layer.tileInfo.lods.length, 17)
        compare(layer.tileInfo.lods[0].level, 0)
        fuzzyCompare(layer.tileInfo.lods[0].scale, 5.91658e+08, 1e3)
        compare(layer.tileInfo.lods[16].level, 16)
        fuzzyCompare(layer.tileInfo.lods[16].resolution, 2.38866, 1e-4)
        // 102100 is an older number of Web Mercator: the projection engine
        // resolves it to the system's own, 3857, which wkid reads.
        compare(layer.defaultSpatialReference.wkid, 3857)
        compare(layer.defaultSpatialReference.latestWkid, 3857)
        compare(layer.fullExtent.spatialReference.wkid, 3857)
        fuzzyCompare(layer.fullExtent.xMax, 2.00375e+07, 1)
        tryCompare(webMap, "initializedLayersCount", 1, 20000)
        webMap.zoomTo(webMap.initialExtent)
        tryVerify(function() { return recordedTiles().length > before }, 20000, "no tile asked for")
        wait(300)
        var tiles = recordedTiles().slice(before)
        for (var i = 0; i < tiles.length; ++i) {
            // Recorded as "<sub-domain>/z/x/y".
            var parts = String(tiles[i]).split("/")
            compare(parts[0], "a")
            var level = Number(parts[parts.length - 3])
            verify(level <= 2, "tile " + tiles[i])
        }
    }

    function test_featureCollectionsBecomeGraphicsLayers() {
        var webMap = loaded("wmcollection")
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        compare(webMap.layerCount, 3)
        var first = webMap.layerByName("notes-0")
        compare(first.layerId, "notes")
        compare(first.layerTitle, "Notes")
        compare(first.showLegend, true)
        compare(first.numberOfGraphics, 2)
        compare(first.renderer.rendererType, Enums.RendererTypeSimple)
        compare(first.customLegends.length, 1)
        compare(first.customLegends[0].layerName, "Notes")
        compare(first.customLegends[0].label, "Notes")
        verify(first.customLegends[0].image.length > 0)
        // The legend: the collection's own entries; the service layer's
        // legend comes from the stand-in's swatches.
        webMap.updateLegendModel()
        var names = []
        for (var i = 0; i < webMap.legendModel.count; ++i)
            names.push(webMap.legendModel.get(i).layerName)
        compare(names[0], "Notes")
        compare(webMap.legendModel.get(0).label, "Notes")
        first.visible = false
        webMap.updateLegendModel()
        for (i = 0; i < webMap.legendModel.count; ++i)
            verify(webMap.legendModel.get(i).layerName !== "Notes")
        // A renderer the factory does not know keeps the layer's own.
        var second = webMap.layerByName("notes-1")
        compare(second.numberOfGraphics, 0)
        compare(second.hasRenderer, false)
        compare(errorSpy.count, 0)
    }

    Component { id: imageComponent; Image {} }

    Component {
        id: classBreaksComponent
        ClassBreaksRenderer {}
    }

    // Images from "imageData" where a symbol has it, else the symbol drawn;
    // sizes carry over to symbols without them.
    function test_legendEntriesFromARenderer() {
        var webMap = createTemporaryObject(webMapComponent, root)
        var marker = { type: "vexaSMS", style: "vexaSMSCircle", color: [0, 0, 255, 255], size: 6 }
        var pixel = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="
        var picture = { type: "vexaPMS", imageData: pixel, contentType: "image/png", height: 12, width: 14 }
        var renderer = TerrixRuntime.createObject("ClassBreaksRenderer", { json: {
            type: "classBreaks", field: "n", minValue: 0, classBreakInfos: [
                { classMaxValue: 10, label: "low", symbol: picture },
                { classMaxValue: 20, label: "high", symbol: marker },
                { classMaxValue: 30, symbol: marker }] } })
        verify(renderer !== null)
        var legend = webMap.getLegendInfoFromRenderer(renderer, "Counts")
        compare(legend.length, 3)
        // The symbol keeps the picture as it encodes it again.
        var imageData = renderer.classBreaks[0].symbol.json.imageData
        verify(imageData.length > 0)
        compare(legend[0].image, "data:image/png;base64," + imageData)
        compare([legend[0].height, legend[0].width], [12, 14])
        compare(legend[1].label, "high")
        compare([legend[1].height, legend[1].width], [12, 14])
        verify(legend[1].image.length > 0 && legend[1].image.indexOf("data:") !== 0, legend[1].image)
        compare(legend[2].label, "")
        compare(legend[0].layerName, "Counts")
        compare(webMap.getLegendInfoFromRenderer(null, "x"), [])
    }

    function test_aFeatureLayerTakesItsEntrysDrawing() {
        var webMap = loaded("wmfeatures")
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        var trees = webMap.layerByName("trees")
        verify(trees !== null)
        tryCompare(trees, "status", Enums.LayerStatusInitialized, 20000)
        compare(trees.definitionExpression, "1=1")
        compare(trees.renderer.rendererType, Enums.RendererTypeSimple)
        compare(trees.customLegends.length, 1)
        compare(trees.customLegends[0].layerName, "Trees")
        tryCompare(webMap, "initializedLayersCount", 2, 20000)
        compare(errorSpy.count, 0)
    }

    // Entries naming a service's layer by URL: feature layers over the
    // service's tables, with the entry's renderer, legend and limits.
    function test_featureServiceEntriesBecomeFeatureLayersOverTheirTables() {
        var webMap = loaded("wmservice")
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        compare(webMap.layerCount, 4)
        // Named by their entries until they initialise.
        var sites = webMap.layerByName("sites")
        var untitled = webMap.layerByName("untitled")
        var refused = webMap.layerByName("refused")
        verify(sites !== null && untitled !== null && refused !== null)
        compare(sites.layerInfo.layerType, "TerrixFeatureServiceLayer")
        compare(sites.layerType, Enums.LayerTypeFeature)
        verify(sites.featureTable !== null)
        compare(sites.featureTable.url, standIn + "/server/rest/services/Query/FeatureServer/0")
        compare(sites.featureTable.definitionExpression, "1=1")
        compare(sites.minScale, 500000)
        tryCompare(sites, "status", Enums.LayerStatusInitialized, 20000)
        compare(sites.renderer.rendererType, Enums.RendererTypeUniqueValue)
        compare(sites.customLegends.length, 2)
        // Without a title the legend takes the layer's name, which is the
        // service layer's once the layer has initialised.
        compare(sites.name, "Parcels")
        compare(sites.customLegends[0].layerName, "Parcels")
        compare(sites.customLegends.map(function(entry) { return entry.label }).sort(), ["Elm", "Oak"])
        // The drawn swatches stay served after the script's temporaries
        // are collected, in the legend model too.
        for (var g = 0; g < 3; ++g) {
            gc()
            wait(20)
        }
        // (The sites' 1:500,000 limit keeps them out of the legend at the
        // item's extent; the points are in it.)
        tryCompare(untitled, "status", Enums.LayerStatusInitialized, 20000)
        webMap.updateLegendModel()
        var swatches = [sites.customLegends[0].image, sites.customLegends[1].image]
        for (var m = 0; m < webMap.legendModel.count; ++m) {
            if (webMap.legendModel.get(m).layerName === "Points")
                swatches.push(webMap.legendModel.get(m).image)
        }
        compare(swatches.length, 3)
        for (var w = 0; w < swatches.length; ++w) {
            var image = createTemporaryObject(imageComponent, root, { source: swatches[w] })
            tryVerify(function() { return image.status !== Image.Loading }, 5000)
            compare(image.status, Image.Ready, swatches[w])
            verify(image.sourceSize.width > 0)
        }
        tryCompare(untitled, "status", Enums.LayerStatusInitialized, 20000)
        compare(untitled.renderer.rendererType, Enums.RendererTypeSimple)
        compare(untitled.customLegends.length, 1)
        compare(untitled.customLegends[0].layerName, "Points")
        // The table refuses a renderer of a field it lacks: the layer keeps
        // its own, and its legend follows that one.
        tryCompare(refused, "status", Enums.LayerStatusInitialized, 20000)
        verify(!refused.renderer || refused.renderer.rendererType !== Enums.RendererTypeUniqueValue)
        for (var i = 0; i < refused.customLegends.length; ++i)
            verify(refused.customLegends[i].label !== "Oak")
        // The basemap and the three tables' layers each count once.
        tryCompare(webMap, "initializedLayersCount", 4, 20000)
        verify(webMap.zoomedHome)
        compare(errorSpy.count, 0)
    }

    // A service whose sub-layers list each other, and an entry listing its
    // sub-layers again and again: the layer initialises, shows both, and
    // the lookups and the legend end.
    function test_selfReferencingSubLayerListsStayBounded() {
        var webMap = loaded("wmcycle")
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        var layer = webMap.layerByName("cycle")
        verify(layer !== null)
        tryCompare(layer, "status", Enums.LayerStatusInitialized, 20000)
        var shown = []
        for (var i = 0; i < layer.layers.length; ++i) {
            if (layer.layers[i].visible)
                shown.push(layer.layers[i].layerId)
        }
        compare(shown.sort(), [0, 1])
        compare(webMap.findOperationalSubLayer("cycle", 1).layers[0].id, 0)
        compare(webMap.findOperationalSubLayer("cycle", 2), null)
        webMap.updateLegendModel()
        // The top layer's entries first: the service's one swatch.
        verify(webMap.legendModel.count >= 1)
        compare(webMap.legendModel.get(0).layerName, "Cities")
        compare(webMap.legendModel.get(0).label, "City")
        // The service's swatch stays served after the legend's temporary
        // objects are collected.
        for (var g = 0; g < 3; ++g) {
            gc()
            wait(20)
        }
        var image = createTemporaryObject(imageComponent, root, { source: webMap.legendModel.get(0).image })
        tryVerify(function() { return image.status !== Image.Loading }, 5000)
        compare(image.status, Image.Ready, webMap.legendModel.get(0).image)
        tryCompare(webMap, "initializedLayersCount", 2, 20000)
        compare(errorSpy.count, 0)
    }

    // Ten thousand entries of the wrong kind: each skipped, in bounded time.
    function test_manyEntriesAreHandledInBoundedTime() {
        var started = Date.now()
        var webMap = loaded("wmbig")
        tryCompare(webMap, "status", Enums.MapStatusReady, 20000)
        tryCompare(webMap, "operationalLayersCount", 10000, 20000)
        verify(Date.now() - started < 15000, "took " + (Date.now() - started) + " ms")
        compare(webMap.webmapLayersCount, 10001)
        compare(webMap.layerCount, 1)
        compare(webMap.findOperationalLayer("c9999").id, "c9999")
        compare(webMap.findOperationalSubLayer("c9999", 0), null)
        compare(errorSpy.count, 0)
    }

    // A template without placeholders names the same tile everywhere.
    function test_aTemplateWithoutPlaceholders() {
        var webMap = createTemporaryObject(webMapComponent, root)
        var layer = webMap.createOperationalLayer({ id: "fixed", type: "WebTiledLayer",
                                                    templateUrl: "http://127.0.0.1:1/fixed.png" })
        compare(layer.tileUrl(3, 5, 7), "http://127.0.0.1:1/fixed.png")
        layer.destroy()
        ignoreWarning(new RegExp("Unsupported layer - Layer cannot be created\\. WebTiledLayer notemplate"))
        compare(webMap.createOperationalLayer({ id: "notemplate", type: "WebTiledLayer", templateUrl: 3 }), null)
    }

    function test_badWebMapsAreReported_data() {
        return [
            { tag: "item info fails", id: "wmgone", error: true },
            { tag: "data not JSON", id: "wmnotjson", error: true },
            { tag: "members of the wrong kind", id: "wmwrong", error: false },
        ]
    }

    function test_badWebMapsAreReported(data) {
        var webMap = loaded(data.id)
        if (data.error) {
            tryCompare(errorSpy, "count", 1, 10000)
            verify(String(errorSpy.signalArguments[0][0]).length > 0)
        } else {
            tryVerify(function() { return webMap.webMapInfo !== undefined }, 10000)
            compare(webMap.webmapLayersCount, 0)
            compare(webMap.layerCount, 0)
            compare(errorSpy.count, 0)
        }
    }
}
}
