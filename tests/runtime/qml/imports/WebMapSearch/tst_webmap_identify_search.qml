import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.WebMap 1.0

// Identify and search on a web map from the portal stand-in: a tap answers
// the address and the popups beneath it, a search queries the searchable
// layers with a clause the stand-in runs on its SQLite rows, and places,
// suggestions and recent searches share one sorted model.
Item {
    id: root
    width: 400
    height: 300

TestCase {
    id: testCase
    name: "WebMapIdentifySearch"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")
    readonly property string points: standIn + "/server/rest/services/Query/FeatureServer/1"
    readonly property string geocoder: standIn + "/terrix/server/rest/services/World/GeocodeServer"
    property var webMap

    Envelope {
        id: home
        xMin: -100000
        yMin: -75000
        xMax: 100000
        yMax: 75000
        spatialReference: SpatialReference { wkid: 3857 }
    }

    Component {
        id: webMapComponent
        WebMap {
            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            portal: Portal { url: testCase.standIn }
        }
    }

    Component {
        id: identifyComponent
        WebMapIdentify { geocodeServerUrl: testCase.geocoder }
    }

    // Made in a context that names the web map "webMap", as a document
    // declaring both would.
    Component {
        id: searchHost
        Item {
            property alias map: webMap
            property alias search: hostedSearch
            anchors.fill: parent
            WebMap {
                id: webMap
                anchors.fill: parent
                vexaLogoVisible: false
                animationMode: Enums.AnimationModeNoAnimation
                portal: Portal { url: testCase.standIn }
            }
            WebMapSearch {
                id: hostedSearch
                geocodeServerUrl: testCase.geocoder
            }
        }
    }

    function post(path, body) {
        var request = new XMLHttpRequest()
        request.open("POST", standIn + path, false)
        request.send(JSON.stringify(body))
        compare(request.status, 200, request.responseText)
    }

    function recorded(part) {
        var request = new XMLHttpRequest()
        request.open("GET", standIn + "/_server/requests", false)
        request.send()
        return JSON.parse(request.responseText).filter(function(r) { return String(r.path).indexOf(part) >= 0 })
    }

    function forgetRequests() {
        var request = new XMLHttpRequest()
        request.open("DELETE", standIn + "/_server/requests", false)
        request.send()
    }

    function form(record) {
        var values = {}
        var text = record.query ? record.query : (record.body || "")
        text.split("&").forEach(function(pair) {
            var at = pair.indexOf("=")
            if (at > 0)
                values[decodeURIComponent(pair.slice(0, at).replace(/\+/g, " "))]
                    = decodeURIComponent(pair.slice(at + 1).replace(/\+/g, " "))
        })
        return values
    }

    function webMapItem(id, data) {
        return { id: id, title: id, type: "Web Map", access: "public", dataText: JSON.stringify(data),
                 extent: [[-1, -1], [1, 1]] }
    }

    function point(name, x, y) {
        return { attributes: { NAME: name }, geometry: { x: x, y: y, spatialReference: { wkid: 3857 } } }
    }

    function initTestCase() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        post("/_server/featureservice", { reset: true })
        post("/_server/featureservice", { load: { service: "Query", layer: 1, features: [
            point("Oak corner", 100, 100), point("Far", 5e6, 5e6), point("50% off", 200, 0),
            point("500 sale", 300, 0), point("O'Brien", 400, 0), point("oakland", 9e5, 0)] } })
        var base = standIn + "/terrix/server/rest/services/Mercator/MapServer"
        var popup = { title: "{NAME}", fieldInfos: [{ fieldName: "NAME", label: "Name", visible: true }] }
        var marker = { type: "vexaSMS", style: "vexaSMSCircle", color: [255, 0, 0, 255], size: 10 }
        var layers = [
            { id: "points", title: "Points", layerType: "TerrixFeatureLayer", url: points, popupInfo: popup },
            { id: "notes", title: "Notes", featureCollection: { layers: [{
                layerDefinition: { drawingInfo: { renderer: { type: "simple", symbol: marker } } },
                popupInfo: { title: "{title}", fieldInfos: [] },
                featureSet: { features: [
                    { geometry: { x: 0, y: 0, spatialReference: { wkid: 3857 } }, attributes: { a: 1, title: "Note A" } }] } }] } }]
        var searchSettings = { enabled: true, disablePlaceFinder: true, layers: [
            { id: "points", field: { name: "NAME" } },
            { id: "points", field: { name: "NAME) OR (1=1" } },
            { id: "missing", field: { name: "NAME" } }] }
        post("/_server/items", { reset: true, items: [
            webMapItem("plain", { baseMap: { baseMapLayers: [{ id: "base", url: base }] }, operationalLayers: layers }),
            webMapItem("searchable", { baseMap: { baseMapLayers: [{ id: "base", url: base }] }, operationalLayers: layers,
                                       applicationProperties: { viewing: { search: searchSettings } } }),
            webMapItem("places", { baseMap: { baseMapLayers: [{ id: "base", url: base }] }, operationalLayers: layers,
                                   applicationProperties: { viewing: { search: { enabled: true, layers: [
                                       { id: "points", field: { name: "NAME" } }] } } } })] })
    }

    function ready(map) {
        tryCompare(map, "status", Enums.MapStatusReady, 20000)
        tryCompare(map, "layerCount", 3, 20000)
        for (var i = 0; i < map.layerCount; ++i)
            tryCompare(map.layerByIndex(i), "status", Enums.LayerStatusInitialized, 20000)
        verify(map.layerByName("notes-0") !== null)
        // About 500 m a pixel around the origin, where the rows are.
        // The web map zooms to its item's extent once its layers count up:
        // the test's view is the one that stays.
        var settled = 0
        tryVerify(function() {
            if (Math.abs(map.extent.centerX) < 1000 && map.extent.width < 300000) {
                settled++
            } else {
                settled = 0
                map.zoomTo(home)
            }
            wait(50)
            return settled > 10
        }, 20000)
        waitForRendering(map)
    }

    function centre() {
        return { x: root.width / 2, y: root.height / 2 }
    }

    function geocodeAt(map) {
        var at = map.toMapPoint(root.width / 2, root.height / 2)
        post("/_server/geocodeservice", { service: { name: "World", spatialReference: { wkid: 3857 }, rows: [
            { address: "1 Main St", x: at.x + 3, y: at.y, fields: { Address: "1 Main St", City: "Town", Region: "North" } }] } })
    }

    function labelsOf(model, category) {
        var labels = []
        for (var i = 0; i < model.count; ++i) {
            if (model.get(i).category === category)
                labels.push(model.get(i).label)
        }
        return labels
    }

    function test_aTapAnswersTheAddressAndThePopupsBeneathIt() {
        webMap = createTemporaryObject(webMapComponent, root, { webMapId: "plain" })
        ready(webMap)
        geocodeAt(webMap)
        var identify = createTemporaryObject(identifyComponent, root, { webMap: webMap })
        forgetRequests()
        var size = webMap.pixelSize * 10 * Velkit.displayScaleFactor
        var at = webMap.toMapPoint(root.width / 2, root.height / 2)
        identify.identify(centre(), 0)
        verify(identify.tasksCount > 0)
        tryCompare(identify, "tasksCount", 0, 20000)
        compare(labelsOf(identify.model, -1), ["1 Main St, , Town, North, , "])
        compare(labelsOf(identify.model, 0), ["Oak corner", "50% off", "500 sale"], "three features near the tap")
        compare(labelsOf(identify.model, 1000), ["Note A"], "the collection's graphic, and the rest kept")

        var reverse = recorded("/reverseGeocode")
        compare(reverse.length, 1)
        compare(form(reverse[0]).distance, "20")
        // The feature layer's own fetches go there too, without an offset.
        var queries = recorded("/FeatureServer/1/query").filter(function(r) {
            return form(r).maxAllowableOffset !== undefined
        })
        compare(queries.length, 1)
        var sent = form(queries[0])
        compare(sent.returnGeometry, "true")
        compare(sent.outFields, "*")
        compare(JSON.parse(sent.outSR).wkid !== undefined ? JSON.parse(sent.outSR).wkid : Number(sent.outSR), 3857)
        verify(Number(sent.maxAllowableOffset) > 0)
        var box = JSON.parse(sent.geometry)
        fuzzyCompare(box.xmax - box.xmin, 2 * size, size * 1e-6)
        fuzzyCompare((box.xmax + box.xmin) / 2, at.x, size * 1e-6)

        // The address entry has no popup; the features' carry their layer's.
        for (var i = 0; i < identify.model.count; ++i) {
            var entry = identify.model.get(i)
            compare(entry.popup, entry.category !== -1)
        }
        identify.clear()
        compare(identify.model.count, 0)
        compare(identify.tasksCount, 0)
    }

    function test_aTwiceIdentifiedCollectionAddsEachGraphicOncePerIdentify() {
        webMap = createTemporaryObject(webMapComponent, root, { webMapId: "plain" })
        ready(webMap)
        geocodeAt(webMap)
        var identify = createTemporaryObject(identifyComponent, root, { webMap: webMap })
        // What the layer answered each time, and where the map stood: a
        // failure says which of the two went wrong.
        var answers = []
        var notes = webMap.layerByName("notes-0")
        var record = function(ids) { answers.push({ ids: ids.length, extent: webMap.extent.json }) }
        notes.findGraphicsComplete.connect(record)
        identify.identify(centre(), 0)
        tryCompare(identify, "tasksCount", 0, 20000)
        identify.identify(centre(), 0)
        tryCompare(identify, "tasksCount", 0, 20000)
        notes.findGraphicsComplete.disconnect(record)
        compare(labelsOf(identify.model, 1000), ["Note A"], JSON.stringify(answers))
        compare(answers.length, 2)
    }

    function test_aDisabledPlaceFinderSendsNoReverseGeocode() {
        var host = createTemporaryObject(searchHost, root)
        host.map.webMapId = "searchable"
        ready(host.map)
        var identify = createTemporaryObject(identifyComponent, root, { webMap: host.map })
        forgetRequests()
        identify.identify(centre(), 0)
        tryCompare(identify, "tasksCount", 0, 20000)
        compare(recorded("/reverseGeocode").length, 0)
        compare(labelsOf(identify.model, -1), [])
    }

    function searchTexts(model, category) {
        var texts = []
        for (var i = 0; i < model.count; ++i) {
            if (model.get(i).category === category)
                texts.push(model.get(i).displayText)
        }
        return texts.sort()
    }

    function test_searchesFindWhatTheTextSaysAndNothingElse_data() {
        return [
            { tag: "letter case ignored", text: "OAK", found: ["Oak corner", "oakland"] },
            { tag: "a percent sign is a percent sign", text: "50%", found: ["50% off"] },
            { tag: "an underscore is an underscore", text: "5_0", found: [] },
            { tag: "a quote is a quote", text: "o'brien", found: ["O'Brien"] },
            { tag: "a quote cannot end the literal", text: "x' OR '1'='1", found: [] },
        ]
    }

    function test_searchesFindWhatTheTextSaysAndNothingElse(data) {
        var host = createTemporaryObject(searchHost, root)
        host.map.webMapId = "searchable"
        ready(host.map)
        var search = host.search
        verify(search.canSearchLayers)
        verify(!search.canSearchPlaces)
        verify(search.canSearch)
        ignoreWarning(/WebMapSearch: the field is no plain name, the layer is not searched: points NAME\) OR \(1=1/)
        forgetRequests()
        search.executeSearch(data.text, true)
        tryCompare(search, "searching", false, 20000)
        compare(searchTexts(search.model, 0), data.found)
        compare(search.queryResults, data.found.length > 0)
        var sent = recorded("/FeatureServer/1/query").filter(function(r) {
            return String(form(r).where).indexOf("LIKE") >= 0
        })
        compare(sent.length, 1, "the layer with a field that is no name is skipped")
        verify(form(sent[0]).where.indexOf("ESCAPE") > 0)
        compare(search.searchText, data.text)
    }

    function test_recentSearchesKeepTheirFirstPlace() {
        var host = createTemporaryObject(searchHost, root)
        host.map.webMapId = "searchable"
        ready(host.map)
        var search = host.search
        ignoreWarning(/WebMapSearch: the field is no plain name/)
        search.executeSearch("oak", true)
        ignoreWarning(/WebMapSearch: the field is no plain name/)
        search.executeSearch("far", false)
        ignoreWarning(/WebMapSearch: the field is no plain name/)
        search.executeSearch("oak", false)
        compare(search.recentSearches, ["oak", "far"])
        tryCompare(search, "searching", false, 20000)
        search.clear()
        search.addRecentSearches()
        compare(search.model.count, 2)
        compare(search.model.get(0).category, search.categoryRecentSearches)
        compare(search.model.get(0).displayText, "oak")
    }

    Component {
        id: movesSpy
        Connections {
            property int moves: 0
            property int resets: 0
            function onRowsMoved() { moves++ }
            function onModelReset() { resets++ }
        }
    }

    function test_placesAndLayersSortByCategoryThenDistance() {
        var host = createTemporaryObject(searchHost, root)
        host.map.webMapId = "places"
        ready(host.map)
        var search = host.search
        verify(search.canSearchPlaces)
        var at = host.map.toMapPoint(root.width / 2, root.height / 2)
        post("/_server/geocodeservice", { service: { name: "World", spatialReference: { wkid: 3857 }, rows: [
            { address: "Oak Plaza far", x: at.x + 9000, y: at.y, fields: {} },
            { address: "Oak Plaza near", x: at.x + 10, y: at.y, fields: {} }] } })
        var spy = createTemporaryObject(movesSpy, root, { target: search.model })
        forgetRequests()
        search.executeSearch("oak", true)
        search.executePlaceSearch()
        tryCompare(search, "searching", false, 20000)
        var order = []
        for (var i = 0; i < search.model.count; ++i)
            order.push(search.model.get(i).category + " " + search.model.get(i).displayText)
        compare(order, ["0 Oak corner", "0 oakland", "10000 Oak Plaza near", "10000 Oak Plaza far"])
        compare(spy.resets, 0)
        var find = recorded("/GeocodeServer/find")
        compare(find.length, 1)
        compare(form(find[0]).sourceCountry, "US")
        compare(form(find[0]).maxLocations, "10")

        search.model.insert(0, { category: 10000, displayText: "late", geometry: null, distance: 1, icon: "", info: {} })
        search.model.append({ category: -1, displayText: "suggested", geometry: null, distance: -1, icon: "", info: {} })
        spy.moves = 0
        search.sortResults(false)
        verify(spy.moves > 0)
        compare(spy.resets, 0, "the model is reordered by moves, not rebuilt")
        compare(search.model.get(0).displayText, "suggested")
        compare(search.model.get(search.model.count - 1).category, 10000)
    }

    function test_aCollectionSuggestionIsReplacedByItsLocations() {
        var host = createTemporaryObject(searchHost, root)
        host.map.webMapId = "places"
        ready(host.map)
        var search = host.search
        post("/_server/geocodeservice", { service: { name: "World", spatialReference: { wkid: 3857 }, rows: [
            { address: "Main Cafe", x: 1, y: 2, fields: {} }, { address: "Main Bakery", x: 3, y: 4, fields: {} }],
            collections: { "Main shops": [0, 1] } } })
        search.clear()
        search.suggest("main")
        tryVerify(function() { return search.model.count === 3 }, 20000)
        compare(search.model.get(0).displayText, "Main shops")
        verify(search.model.get(0).info.isCollection)
        var updated = []
        var handler = function(index) { updated.push(index) }
        search.resultUpdated.connect(handler)
        search.updateSuggestion("Main shops", search.model.get(0).info.magicKey)
        tryCompare(updated, "length", 1, 20000)
        search.resultUpdated.disconnect(handler)
        var texts = []
        for (var i = 0; i < search.model.count; ++i)
            texts.push(search.model.get(i).displayText)
        compare(texts, ["Main Bakery", "Main Cafe", "Main Cafe", "Main Bakery"])
        compare(search.model.get(0).geometry.x, 3)
    }

    function test_badAnswersAreSkippedInBoundedTime() {
        var host = createTemporaryObject(searchHost, root)
        host.map.webMapId = "places"
        ready(host.map)
        var search = host.search
        var rows = []
        for (var i = 0; i < 10000; ++i)
            rows.push({ address: "Main " + i, x: i, y: 0, fields: {} })
        post("/_server/geocodeservice", { service: { name: "World", spatialReference: { wkid: 3857 }, rows: rows } })
        search.clear()
        search.suggest("main")
        tryCompare(search.model, "count", 10000, 30000)

        // A location without geometry leaves the suggestion as it was.
        post("/_server/geocodeservice", { service: { name: "World", spatialReference: { wkid: 3857 }, rows: [] } })
        search.clear()
        search.model.append({ category: -1, displayText: "Main 1", geometry: null, distance: -1, icon: "",
                              info: { magicKey: "row-0", isCollection: false } })
        var updated = 0
        var handler = function() { updated++ }
        search.resultUpdated.connect(handler)
        search.updateSuggestion("Main 1", "row-0")
        wait(500)
        search.resultUpdated.disconnect(handler)
        compare(search.model.count, 1)
        compare(search.model.get(0).geometry, null)

        // A query answer cut short ends the search with nothing added.
        search.clear()
        post("/_server/featureservice", { fail: { kind: "query", mode: "truncated" } })
        search.executeSearch("oak", true)
        tryCompare(search, "searching", false, 20000)
        compare(search.model.count, 0)
        post("/_server/featureservice", { disarm: true })
    }
}
}
