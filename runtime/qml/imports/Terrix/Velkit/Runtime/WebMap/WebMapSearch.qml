import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0
import "WebMap.js" as WebMapJs

// Searches of a web map: its searchable layers (from the web map's search
// settings), places through a geocoder, suggestions as the text is typed
// and the recent searches, in one model sorted by category and distance.
// It works on the WebMap whose id is "webMap" in the document that makes it.
Item {
    id: search

    property var info
    property string searchText
    property alias model: resultsModel
    property bool canSearchLayers: false
    property bool canSearchPlaces: false
    property bool canSearch: false
    property bool searching: tasksCount > 0
    property url geocodeServerUrl: webMap && webMap.portal
                                   ? webMap.portal.url + "/terrix/rest/services/World/GeocodeServer" : ""
    property var recentSearches: []
    property int tasksCount: 0
    property bool queryResults: false
    property string sourceCountry: "US"
    readonly property int categoryRecentSearches: -2
    readonly property int categorySuggestions: -1
    readonly property int categoryPlaces: 10000

    property Point searchPoint
    property string magicKey

    signal searchReady()
    signal resultsReady()
    signal resultUpdated(int index)

    // Entries differ in the kinds of their values (a geometry or none).
    ListModel {
        id: resultsModel
        dynamicRoles: true
    }

    Connections {
        target: webMap
        function onWebMapInfoChanged() { search.updateInfo() }
    }

    Component.onCompleted: updateInfo()

    ServiceLocator {
        id: locator
        url: search.geocodeServerUrl

        onFindStatusChanged: {
            switch (findStatus) {
            case Enums.FindStatusCompleted:
                var found = findResults
                for (var i = 0; i < found.length; ++i) {
                    var location = found[i].location
                    resultsModel.append({ category: categoryPlaces, displayText: found[i].address,
                                          geometry: location ? location.json : null,
                                          distance: search.distanceTo(location), icon: "", info: {} })
                }
                if (found.length > 0) {
                    queryResults = true
                    sortResults(false)
                }
                tasksCount--
                break
            case Enums.FindStatusErrored:
                console.log("Find Error: " + (findError ? findError.message : ""))
                tasksCount--
                break
            case Enums.FindStatusInProgress:
                break
            default:
                console.warn("Unhandled findStatus", findStatus)
            }
        }
    }

    SpatialReference {
        id: wgs84
        wkid: 4326
    }

    LocatorFindParameters {
        id: findParameters
        maxLocations: 10
    }

    SuggestionsTask {
        id: suggestionsTask
        url: search.geocodeServerUrl

        onSuggestionsChanged: {
            var list = suggestionsTask.suggestions
            for (var i = 0; i < list.length; ++i) {
                var suggestion = list[i]
                if (!suggestion || typeof suggestion !== "object")
                    continue
                resultsModel.append({ category: categorySuggestions, displayText: WebMapJs.ifString(suggestion.text),
                                      geometry: null, distance: -1,
                                      icon: suggestion.isCollection ? "images/pinCollection_star_grey.png" : "",
                                      info: { magicKey: WebMapJs.ifString(suggestion.magicKey),
                                              isCollection: suggestion.isCollection === true } })
            }
        }
        onLocationsChanged: search.updateSuggestionEntry(suggestionsTask.locations)
    }

    Component {
        id: queryTaskComponent

        QueryTask {
            property int searchIndex
            property string fieldName
            property var popupInfo

            onQueryTaskStatusChanged: {
                switch (queryTaskStatus) {
                case Enums.QueryTaskStatusCompleted:
                    search.addLayerResults(this)
                    tasksCount--
                    destroy()
                    break
                case Enums.QueryTaskStatusErrored:
                    console.log("QueryError: " + (queryError ? queryError.message : ""))
                    tasksCount--
                    destroy()
                    break
                case Enums.QueryTaskStatusInProgress:
                    break
                default:
                    console.log("WebMapSearch:Unhandled queryTaskStatus", queryTaskStatus)
                }
            }
        }
    }

    Component {
        id: queryComponent

        Query {
            returnGeometry: true
            outFields: ["*"]
            maxFeatures: 10
        }
    }

    function updateInfo() {
        info = undefined
        canSearch = false
        canSearchLayers = false
        canSearchPlaces = true
        var settings = webMap ? webMap.searchInfo : null
        if (!settings) {
            console.log("No search info defined")
            return
        }
        info = settings
        canSearchLayers = Array.isArray(settings.layers) && settings.layers.length > 0
        canSearchPlaces = settings.disablePlaceFinder !== true
        canSearch = (!!settings.enabled && canSearchLayers) || canSearchPlaces
    }

    function clear() {
        resultsModel.clear()
        tasksCount = 0
    }

    function executeSearch(text, clearPrevious) {
        if (clearPrevious)
            resultsModel.clear()
        if (!text)
            return
        addRecent(text)
        searchText = text
        tasksCount = 0
        updateSearchPoint()
        if (canSearchLayers)
            executeLayersSearch()
    }

    function addRecent(text) {
        recentSearches = WebMapJs.addRecent(recentSearches, text)
    }

    function addRecentSearches() {
        for (var i = 0; i < recentSearches.length; ++i)
            resultsModel.append({ category: categoryRecentSearches, displayText: recentSearches[i], geometry: null,
                                  distance: -1, icon: "", info: {} })
    }

    function executeLayersSearch() {
        var layers = info && Array.isArray(info.layers) ? info.layers : []
        for (var i = 0; i < layers.length; ++i)
            searchLayer(i)
    }

    function findSubLayer(opLayer, subLayer) {
        var layers = opLayer && Array.isArray(opLayer.layers) ? opLayer.layers : []
        for (var i = 0; i < layers.length; ++i) {
            if (layers[i] && layers[i].id == subLayer)
                return layers[i]
        }
        return null
    }

    function searchLayer(index) {
        var entry = info.layers[index]
        if (!entry || typeof entry !== "object")
            return
        var opLayer = webMap.findOperationalLayer(entry.id)
        if (!opLayer) {
            console.log("Operational layer not found", entry.id)
            return
        }
        var fieldName = entry.field ? entry.field.name : undefined
        var where = WebMapJs.searchWhereClause(fieldName, searchText)
        if (!where) {
            console.warn("WebMapSearch: the field is no plain name, the layer is not searched:", entry.id, fieldName)
            return
        }
        var hasSubLayer = entry.subLayer !== undefined && entry.subLayer !== null
        var subLayer = hasSubLayer ? findSubLayer(opLayer, entry.subLayer) : null
        var url = WebMapJs.ifString(opLayer.url) + (hasSubLayer ? "/" + entry.subLayer : "")
        var popupInfo = subLayer && subLayer.popupInfo ? subLayer.popupInfo : opLayer.popupInfo
        var query = queryComponent.createObject(null, {
            where: where,
            outSpatialReference: webMap.spatialReference,
            maxAllowableOffset: webMap.pixelSize * 2
        })
        var task = queryTaskComponent.createObject(null, { url: url, searchIndex: index, fieldName: fieldName,
                                                           popupInfo: popupInfo })
        tasksCount++
        task.execute(query)
        query.destroy()
    }

    function addLayerResults(task) {
        var result = task.queryResult
        var graphics = result ? result.graphics : []
        for (var i = 0; i < graphics.length; ++i) {
            var graphic = graphics[i]
            var attributes = graphic.attributes || {}
            var value = attributes[task.fieldName]
            var details = { feature: graphic.json }
            if (task.popupInfo)
                details.popupInfo = task.popupInfo
            resultsModel.append({ category: task.searchIndex, displayText: WebMapJs.ifString(value),
                                  geometry: graphic.geometry ? graphic.geometry.json : null,
                                  distance: distanceTo(graphic.geometry), icon: "", info: details })
        }
        if (graphics.length > 0) {
            queryResults = true
            sortResults(false)
        }
    }

    function executePlaceSearch() {
        tasksCount++
        findParameters.text = searchText
        findParameters.outSR = webMap.spatialReference
        findParameters.sourceCountry = sourceCountry
        locator.find(findParameters)
    }

    function updateSearchPoint() {
        if (!webMap)
            return
        var point = webMap.extent ? webMap.extent.center : null
        var display = webMap.positionDisplay
        var source = display ? display.positionSource : null
        if (source && source.active && source.position) {
            var coordinate = source.position.coordinate
            if (source.position.longitudeValid && source.position.latitudeValid)
                point = TerrixRuntime.geometryEngine.project(coordinate.longitude, coordinate.latitude,
                                                              webMap.spatialReference)
        }
        searchPoint = point
    }

    function geometryFromJson(json) {
        var type = WebMapJs.geometryTypeName(json)
        return type ? TerrixRuntime.createObject(type, { json: json }) : null
    }

    // The distance from the search point, -1 when either is not known.
    function distanceTo(geometry) {
        if (!searchPoint || !geometry)
            return -1
        var distance = searchPoint.distance(geometry)
        return isFinite(distance) && distance >= 0 ? distance : -1
    }

    function sortResults(updateDistances) {
        if (updateDistances) {
            updateSearchPoint()
            for (var i = 0; i < resultsModel.count; ++i)
                resultsModel.setProperty(i, "distance", distanceTo(geometryFromJson(resultsModel.get(i).geometry)))
        }
        var count = resultsModel.count
        if (count < 2)
            return
        // The order is found on plain keys (ties keep their places); the
        // model then reaches it by moves, so views keep their delegates.
        var keys = []
        for (var k = 0; k < count; ++k) {
            var entry = resultsModel.get(k)
            keys.push({ index: k, category: entry.category, distance: entry.distance })
        }
        var sorted = keys.slice().sort(function(a, b) {
            return compareResults(a, b) ? 1 : (compareResults(b, a) ? -1 : a.index - b.index)
        })
        var order = keys.map(function(key) { return key.index })
        for (var p = 0; p < count; ++p) {
            var wanted = sorted[p].index
            var at = order.indexOf(wanted, p)
            if (at === p)
                continue
            resultsModel.move(at, p, 1)
            order.splice(at, 1)
            order.splice(p, 0, wanted)
        }
    }

    function compareResults(a, b) {
        return WebMapJs.compareResults(a, b)
    }

    function suggest(text) {
        if (!text) {
            suggestionsTask.suggestCancel()
            return
        }
        var extent = webMap.extent
        var centre = extent.center.project(wgs84)
        var distance = Math.round(Math.max(extent.width, extent.height) / 2)
        suggestionsTask.suggest(text, { x: centre.x, y: centre.y }, distance)
    }

    function updateSuggestion(text, key) {
        magicKey = key
        suggestionsTask.find(text, key)
    }

    function updateSuggestionEntry(locations) {
        for (var i = 0; i < resultsModel.count; ++i) {
            var entry = resultsModel.get(i)
            if (!entry.info || entry.info.magicKey !== magicKey)
                continue
            if (entry.info.isCollection) {
                for (var l = 0; l < locations.length; ++l) {
                    var location = locations[l]
                    resultsModel.insert(i + 1, { category: categorySuggestions,
                                                 displayText: WebMapJs.ifString(location ? location.name : ""),
                                                 geometry: location && location.feature ? location.feature.geometry : null,
                                                 distance: -1, icon: "", info: {} })
                }
                resultsModel.remove(i)
            } else if (locations.length > 0 && locations[0] && locations[0].feature) {
                resultsModel.setProperty(i, "geometry", locations[0].feature.geometry)
            }
            resultUpdated(i)
            return
        }
    }
}
