import QtQuick 2.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Runtime 1.0
import "WebMap.js" as WebMapJs

// What lies under a tapped point of a web map: the address a reverse
// geocode gives and the features of the layers that have popups, as
// entries of a list model.
Item {
    id: identify

    property alias model: popupModel
    property int tasksCount: 0
    property WebMap webMap
    readonly property int categoryAddress: -1
    property var defaultLabelFields: ["title", "name", "label"]
    property int defaultTolerance: 10
    property alias geocodeServerUrl: locator.url

    // Entries differ in the kinds of their values (a geometry or none).
    ListModel {
        id: popupModel
        dynamicRoles: true
    }

    ServiceLocator {
        id: locator
        url: identify.webMap && identify.webMap.portal
             ? identify.webMap.portal.url + "/terrix/rest/services/World/GeocodeServer" : ""

        onReverseGeocodeStatusChanged: {
            switch (reverseGeocodeStatus) {
            case Enums.ReverseGeocodeStatusCompleted:
                identify.addAddress(reverseGeocodeResult)
                identify.tasksCount--
                break
            case Enums.ReverseGeocodeStatusErrored:
                console.log("Reverse Geocode Error: " + (reverseGeocodeError ? reverseGeocodeError.message : ""))
                identify.tasksCount--
                break
            case Enums.ReverseGeocodeStatusInProgress:
                break
            default:
                console.log("Unhandled reverseGeocodeStatus", reverseGeocodeStatus)
            }
        }
    }

    Component {
        id: queryTaskComponent

        QueryTask {
            property var popupInfo
            property int category

            onQueryTaskStatusChanged: {
                switch (queryTaskStatus) {
                case Enums.QueryTaskStatusCompleted:
                    var result = queryResult
                    identify.addGraphics(popupInfo, category, result ? result.graphics : [],
                                         result ? result.displayFieldName : undefined)
                    identify.tasksCount--
                    destroy()
                    break
                case Enums.QueryTaskStatusErrored:
                    console.log("WebMapIdentify:", queryError ? queryError.details : "",
                                queryError ? queryError.message : "")
                    identify.tasksCount--
                    destroy()
                    break
                case Enums.QueryTaskStatusInProgress:
                    break
                default:
                    console.log("WebMapIdentify:Unhandled queryTaskStatus", queryTaskStatus)
                }
            }
        }
    }

    Component {
        id: queryComponent

        Query {
            returnGeometry: true
            outFields: ["*"]
            maxFeatures: 3
        }
    }

    function clear() {
        popupModel.clear()
        tasksCount = 0
    }

    function entries(value) {
        return Array.isArray(value) ? value : []
    }

    function mapPoint(mousePoint) {
        return webMap.toMapPoint(mousePoint.x, mousePoint.y)
    }

    function identify(mousePoint, tolerance) {
        popupModel.clear()
        if (!webMap)
            return
        var search = webMap.searchInfo
        if (!search || !search.disablePlaceFinder) {
            var point = mapPoint(mousePoint)
            if (point) {
                tasksCount++
                locator.reverseGeocode(point, 20, point.spatialReference)
            }
        }
        queryFeatures(mousePoint, tolerance)
    }

    function queryFeatures(mousePoint, tolerance) {
        if (!webMap || !webMap.webMapInfo)
            return
        if (!tolerance)
            tolerance = defaultTolerance
        var point = mapPoint(mousePoint)
        if (!point)
            return
        var querySize = webMap.pixelSize * tolerance * Velkit.displayScaleFactor
        var envelope = point.queryEnvelope().inflate(querySize, querySize)
        var layers = entries(webMap.webMapInfo.operationalLayers)
        for (var layerIndex = 0; layerIndex < layers.length; ++layerIndex) {
            var layer = layers[layerIndex]
            if (!layer || typeof layer !== "object")
                continue
            var subLayers = entries(layer.layers)
            for (var i = 0; i < subLayers.length; ++i) {
                var subLayer = subLayers[i]
                if (!subLayer || !subLayer.popupInfo)
                    continue
                var category = layerIndex * 1000 + (i > 0 ? i : 0)
                runQuery(WebMapJs.ifString(layer.url) + "/" + subLayer.id, subLayer.popupInfo, category, envelope)
            }
            if (layer.featureCollection) {
                var collectionLayers = entries(layer.featureCollection.layers)
                for (var c = 0; c < collectionLayers.length; ++c) {
                    if (collectionLayers[c] && collectionLayers[c].popupInfo)
                        identifyFeatureCollection(layerIndex, layer, c, collectionLayers[c], mousePoint, tolerance)
                }
            } else if (layer.layerType === "TerrixFeatureLayer" && layer.popupInfo && layer.url) {
                runQuery(String(layer.url), layer.popupInfo, layerIndex * 1000, envelope)
            }
        }
    }

    function runQuery(url, popupInfo, category, envelope) {
        var query = queryComponent.createObject(null, {
            outSpatialReference: webMap.spatialReference,
            maxAllowableOffset: webMap.pixelSize * 2,
            geometry: envelope
        })
        var task = queryTaskComponent.createObject(webMap, { url: url, popupInfo: popupInfo, category: category })
        tasksCount++
        task.execute(query)
        query.destroy()
    }

    function identifyFeatureCollection(layerIndex, layer, collectionIndex, collectionLayer, mousePoint, tolerance) {
        var name = WebMapJs.ifString(layer.id) + "-" + collectionIndex
        var graphicsLayer = webMap.layerByName(name)
        if (!graphicsLayer) {
            console.log("identifyGraphics layer not found", name)
            return
        }
        tasksCount++
        var handler = function(graphicIds) {
            graphicsLayer.findGraphicsComplete.disconnect(handler)
            var graphics = []
            for (var i = 0; i < graphicIds.length; ++i) {
                var graphic = graphicsLayer.graphic(graphicIds[i])
                if (graphic)
                    graphics.push(graphic)
            }
            addGraphics(collectionLayer.popupInfo, layerIndex * 1000 + collectionIndex, graphics, undefined)
            tasksCount--
        }
        graphicsLayer.findGraphicsComplete.connect(handler)
        graphicsLayer.findGraphics(mousePoint.x, mousePoint.y, tolerance, 10)
    }

    function addGraphics(popupInfo, category, graphics, labelField) {
        if (!labelField)
            labelField = WebMapJs.visibleLabelField(popupInfo)
        var count = graphics ? graphics.length : 0
        for (var i = 0; i < count; ++i) {
            var graphic = graphics[i]
            var attributes = graphic.attributes || {}
            popupModel.append({
                category: category,
                label: String(WebMapJs.graphicLabel(attributes, labelField, defaultLabelFields, i)),
                geometry: graphic.geometry ? graphic.geometry.json : null,
                distance: null,
                popup: true,
                popupInfo: popupInfo || {},
                attributes: attributes,
                icon: ""
            })
        }
    }

    function addAddress(result) {
        popupModel.append({
            category: categoryAddress,
            label: WebMapJs.addressLabel(result ? result.addressFields : {}),
            geometry: result && result.location ? result.location.json : null,
            distance: null,
            popup: false,
            popupInfo: {},
            attributes: {},
            icon: ""
        })
    }
}
