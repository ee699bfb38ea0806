import QtQuick 2.2
import QtQuick.Controls 1.2
import QtQuick.Window 2.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.Controls 1.0
import "WebMap.js" as WebMapJs

// A map that shows a portal's web map: it downloads the item and its JSON,
// then builds the basemap and the operational layers the JSON lists.
Map {
    id: webMap

    property Portal portal: Portal {}
    property FileFolder fileFolder
    property string webMapId
    property alias itemInfo: itemInfoTask.itemInfo
    property alias legendModel: legendModel
    property alias bookmarksModel: bookmarksModel
    property bool isDebug: false
    property var webMapInfo
    property var searchInfo
    property string niceScale: WebMapJs.niceScale(mapScale)
    property Envelope defaultExtent: Envelope {
        xMin: -180
        yMin: -90
        xMax: 180
        yMax: 90
        spatialReference: SpatialReference { wkid: 4326 }
    }
    property Envelope initialExtent
    property alias mapControls: zoomButtons
    property alias northArrow: northArrow
    property int webmapLayersCount: 0
    property int operationalLayersCount: 0
    property int basemapLayersCount: 0
    readonly property real pixelSize: mapScale / Screen.pixelDensity / 1000

    // Where the basemap comes from when an entry names none: the map server
    // beside the portal, and OpenStreetMap's own tile servers.
    property string defaultBasemapUrl: portal ? portal.url + "/Terrix/rest/services/World_Street_Map/MapServer" : ""
    property var openStreetMapTileServerUrls: ["https://a.tile.openstreetmap.org/", "https://b.tile.openstreetmap.org/",
                                               "https://c.tile.openstreetmap.org/", "https://tile.openstreetmap.org/"]
    property string openStreetMapAttributionText: qsTr("Map data \u00a9 OpenStreetMap contributors, CC BY-SA")

    property int initializedLayersCount: 0
    property bool zoomedHome: false
    // The legend objects whose images the legend model names: their URLs
    // are served only while the objects live.
    property var legendImageSources: []
    // The newest load wins. Each load has a number and each task request
    // remembers the load it is for: an answer for an older load is dropped.
    // A portal task takes no second request while it loads, so a request
    // of a newer load waits for the older one to end.
    property int loadNumber: 0
    property string loadingItemId
    property int itemInfoLoad: 0
    property int itemDataLoad: 0
    property string waitingItemId
    property bool itemDataWaiting: false

    signal webMapError(var message)

    wrapAroundEnabled: true
    rotationByPinchingEnabled: true
    magnifierOnPressAndHoldEnabled: false
    mapPanningByMagnifierEnabled: false
    zoomByPinchingEnabled: true
    hidingNoDataTiles: false

    function debug() {
        if (isDebug)
            console.log.apply(console, arguments);
    }

    function printArray(arr) {
        for (var i = 0; i < arr.length; ++i)
            debug(i, JSON.stringify(arr[i]));
    }

    function startLoad() {
        if (portal && webMapId.length > 0)
            load(webMapId);
    }

    // Each load starts counting and zooms home once: later layers leave the
    // user's navigation alone.
    function load(itemId) {
        // Asked again for the item that is loading (the portal set in the
        // same turn as the id): that load goes on.
        if (itemId === loadingItemId && (taskBusy(itemInfoTask) || taskBusy(itemDataTask)))
            return;
        loadingItemId = itemId;
        initializedLayersCount = 0;
        operationalLayersCount = 0;
        basemapLayersCount = 0;
        zoomedHome = false;
        loadNumber++;
        requestItemInfo(itemId);
    }

    function taskBusy(task) {
        return task.requestStatus === Enums.PortalRequestStatusInProgress;
    }

    function requestItemInfo(itemId) {
        if (taskBusy(itemInfoTask)) {
            waitingItemId = itemId;
            return;
        }
        waitingItemId = "";
        itemInfoLoad = loadNumber;
        itemInfoTask.downloadItemInfo(itemId);
    }

    function requestItemData() {
        if (taskBusy(itemDataTask)) {
            itemDataWaiting = true;
            return;
        }
        itemDataWaiting = false;
        itemDataLoad = loadNumber;
        itemDataTask.downloadItemData(itemInfoTask.itemInfo);
    }

    // A task's request ended: true when its answer is for the newest load.
    // Otherwise the request that waited goes out, a turn later, once the
    // task has left its own handlers.
    function answerIsCurrent(requestLoad) {
        if (requestLoad === loadNumber)
            return true;
        Qt.callLater(sendWaitingRequests);
        return false;
    }

    function sendWaitingRequests() {
        if (waitingItemId.length > 0)
            requestItemInfo(waitingItemId);
        if (itemDataWaiting && itemInfoLoad === loadNumber && !taskBusy(itemInfoTask))
            requestItemData();
    }

    function loadItem(itemId) {
        debug("loadItem", itemId);
    }

    function itemInfoArrived() {
        var json = itemInfoTask.itemInfo.json;
        if (fileFolder)
            fileFolder.writeJsonFile("itemInfo.json", json);
        var extent = json.extent;
        if (Array.isArray(extent) && extent.length === 2 && Array.isArray(extent[0]) && Array.isArray(extent[1])) {
            defaultExtent.xMin = Number(extent[0][0]);
            defaultExtent.yMin = Number(extent[0][1]);
            defaultExtent.xMax = Number(extent[1][0]);
            defaultExtent.yMax = Number(extent[1][1]);
        }
        requestItemData();
    }

    function updateMap(text) {
        var info;
        try {
            info = JSON.parse(text);
        } catch (error) {
            webMapError(qsTr("The web map is not valid JSON."));
            return;
        }
        if (!info || typeof info !== "object") {
            webMapError(qsTr("The web map is not valid JSON."));
            return;
        }
        if (fileFolder)
            fileFolder.writeJsonFile("webMap.json", info);
        searchInfo = null;
        if (info.applicationProperties && info.applicationProperties.viewing
                && info.applicationProperties.viewing.search)
            searchInfo = info.applicationProperties.viewing.search;
        webMapInfo = info;
        webmapLayersCount = entries(info.baseMap ? info.baseMap.baseMapLayers : undefined).length
                + entries(info.operationalLayers).length;
        loadBaseMap(info, false);
    }

    // The entries of a list member; anything but a list has none.
    function entries(value) {
        return Array.isArray(value) ? value : [];
    }

    function taskError(task) {
        var message = task.requestError ? task.requestError.message : "";
        webMapError(message ? message : qsTr("There was an error!"));
    }

    function loadBaseMap(info, group) {
        var groupLayer = group ? TerrixRuntime.createObject("GroupLayer") : null;
        var layers = entries(info && info.baseMap ? info.baseMap.baseMapLayers : undefined);
        for (var i = 0; i < layers.length; ++i) {
            if (layers[i] && typeof layers[i] === "object")
                addBaseMapLayer(groupLayer, layers[i]);
        }
        if (groupLayer)
            addLayer(groupLayer);
    }

    function addBaseMapLayer(groupLayer, baseMapLayer) {
        // A web tiled basemap names its tiles by template rather than by URL.
        var webTiled = baseMapLayer.type === "WebTiledLayer" && typeof baseMapLayer.templateUrl === "string"
                && baseMapLayer.templateUrl.length > 0;
        if (!webTiled && (typeof baseMapLayer.url !== "string" || baseMapLayer.url.length === 0)) {
            if (baseMapLayer.type === "OpenStreetMap") {
                addOpenStreetMapLayer(groupLayer, baseMapLayer);
                return;
            }
            webMapError(qsTr("Basemap is not supported. Using default. ") + baseMapLayer.id + " - " + baseMapLayer.type);
            baseMapLayer.url = defaultBasemapUrl;
        }
        basemapLayersCount++;
        var layer = createOperationalLayer(baseMapLayer);
        if (layer)
            addTo(groupLayer, layer);
    }

    function addOpenStreetMapLayer(groupLayer, baseMapLayer) {
        var layer = TerrixRuntime.createObject("OpenStreetMapLayer", {
            tileServerUrls: openStreetMapTileServerUrls,
            attributionText: openStreetMapAttributionText,
            minZoomLevel: 0,
            maxZoomLevel: 20
        });
        if (!layer)
            return;
        if (baseMapLayer.id !== undefined)
            layer.name = String(baseMapLayer.id);
        basemapLayersCount++;
        addTo(groupLayer, layer);
    }

    function addTo(groupLayer, layer) {
        if (groupLayer)
            groupLayer.add(layer);
        else
            addLayer(layer);
    }

    function loadOperationalLayers(info, group) {
        var groupLayer = group ? TerrixRuntime.createObject("GroupLayer") : null;
        var layers = entries(info ? info.operationalLayers : undefined);
        for (var i = 0; i < layers.length; ++i) {
            if (layers[i] && typeof layers[i] === "object")
                addOperationalLayer(groupLayer, layers[i]);
        }
        if (groupLayer)
            addLayer(groupLayer);
    }

    function addOperationalLayer(groupLayer, operationalLayer) {
        operationalLayersCount++;
        if (operationalLayer.featureCollection) {
            addFeatureCollection(operationalLayer);
            return;
        }
        var layer = createOperationalLayer(operationalLayer);
        if (!layer)
            return;
        if (groupLayer) {
            groupLayer.add(layer);
            return;
        }
        if (!addLayer(layer))
            return;
        // The layer definition's limits win over the entry's own.
        var limits = [operationalLayer, operationalLayer.layerDefinition || {}];
        for (var i = 0; i < limits.length; ++i) {
            if (Number(limits[i].minScale))
                layer.minScale = Number(limits[i].minScale);
            if (Number(limits[i].maxScale))
                layer.maxScale = Number(limits[i].maxScale);
        }
    }

    function inferredLayerType(url) {
        if (typeof url !== "string")
            return undefined;
        if (/\/(FeatureServer|MapServer)\//.test(url))
            return "TerrixFeatureServiceLayer";
        if (url.indexOf("/MapServer") >= 0)
            return "TerrixMapServiceLayer";
        if (url.indexOf("/ImageServer") >= 0)
            return "TerrixImageServiceLayer";
        return undefined;
    }

    function createOperationalLayer(layerInfo) {
        if (!layerInfo.layerType) {
            var inferred = inferredLayerType(layerInfo.url);
            if (inferred)
                layerInfo.layerType = inferred;
        }
        var type = layerInfo.layerType ? layerInfo.layerType : layerInfo.type;
        if (type === "WebTiledLayer")
            return createWebTiledLayer(layerInfo);
        var component = null;
        switch (type) {
        case "TerrixFeatureServiceLayer": return createFeatureServiceLayer(layerInfo);
        case "TerrixFeatureLayer": component = terrixFeatureLayerComponent; break;
        case "TerrixMapServiceLayer": component = dynamicLayerComponent; break;
        case "TerrixImageServiceLayer": component = imageLayerComponent; break;
        case "TerrixTiledMapServiceLayer": component = tiledLayerComponent; break;
        }
        if (!component || typeof layerInfo.url !== "string") {
            console.warn("Unsupported layer - Layer cannot be created.", type, layerInfo.id);
            return null;
        }
        return component.createObject(null, { layerInfo: layerInfo, url: layerInfo.url });
    }

    // A feature layer over the service's table, which the layer owns: the
    // table goes with it. Where the runtime cannot make such tables the
    // entry is skipped with its warning.
    function createFeatureServiceLayer(layerInfo) {
        var definition = layerInfo.layerDefinition;
        var layer = featureLayerComponent.createObject(null, { layerInfo: layerInfo });
        var table = layer ? serviceTableComponent.createObject(layer, {
            url: WebMapJs.ifString(layerInfo.url),
            definitionExpression: definition && definition.definitionExpression
                                  ? String(definition.definitionExpression) : ""
        }) : null;
        if (!table) {
            console.warn("Unsupported layer - Layer cannot be created.", layerInfo.layerType, layerInfo.id);
            if (layer)
                layer.destroy();
            return null;
        }
        // The table makes a new public layer, which takes the entry's
        // display settings but not its name.
        if (table.valid) {
            layer.featureTable = table;
            layer.name = WebMapJs.ifString(layerInfo.id);
        }
        return layer;
    }

    // A feature layer's drawing from its entry once it is initialised: the
    // entry's renderer, and the legend entries of the renderer it ends with.
    function applyFeatureLayerEntry(layer, title) {
        layer.customLegends = [];
        var definition = layer.layerInfo.layerDefinition;
        if (definition && definition.drawingInfo) {
            var made = createRenderer(definition.drawingInfo.renderer);
            if (made)
                layer.renderer = made;
        }
        layer.customLegends = getLegendInfoFromRenderer(layer.renderer, title);
    }

    // Web Mercator's tiling: levels numbered from 0, the whole world in one
    // tile, to 16, each half the resolution of the one before, as the
    // templates' "{level}" expects.
    function webMercatorLods() {
        var lods = [];
        for (var level = 0; level <= 16; ++level) {
            var resolution = 156543.03392800014 / Math.pow(2, level);
            lods.push({ level: level, resolution: resolution, scale: resolution * 96 / 0.0254 });
        }
        return lods;
    }

    function createWebTiledLayer(layerInfo) {
        if (typeof layerInfo.templateUrl !== "string" || layerInfo.templateUrl.length === 0) {
            console.warn("Unsupported layer - Layer cannot be created.", "WebTiledLayer", layerInfo.id);
            return null;
        }
        var tileInfo = tileInfoComponent.createObject(webMap);
        tileInfo.json = { rows: 256, cols: 256, dpi: 96, format: "PNG",
                          origin: { x: -20037508.342787, y: 20037508.342787 },
                          spatialReference: { wkid: 102100 }, lods: webMercatorLods() };
        var fullExtent = envelopeComponent.createObject(webMap);
        fullExtent.json = { xmin: -2.00375e+07, ymin: -1.99719e+07, xmax: 2.00375e+07, ymax: 1.99719e+07,
                            spatialReference: { wkid: 102100 } };
        var layer = webTiledComponent.createObject(null, {
            layerInfo: layerInfo,
            tileInfo: tileInfo,
            fullExtent: fullExtent,
            copyrightText: WebMapJs.ifString(layerInfo.copyright),
            subDomains: Array.isArray(layerInfo.subDomains) ? layerInfo.subDomains : []
        });
        tileInfo.destroy();
        fullExtent.destroy();
        return layer;
    }

    // A renderer of the web map's JSON, or null for a type it does not know
    // or JSON the factory refuses.
    function createRenderer(json) {
        if (!json || typeof json !== "object")
            return null;
        var types = { simple: "SimpleRenderer", uniqueValue: "UniqueValueRenderer", classBreaks: "ClassBreaksRenderer" };
        var type = types[json.type];
        return type ? TerrixRuntime.createObject(type, { json: json }) : null;
    }

    // One legend entry per symbol of the renderer. Sizes carry over from
    // symbols that have them to later ones that have none. A drawn symbol's
    // image is served only while its image object lives: the entry holds
    // it, with the symbol and the renderer it belongs to, so that the URL
    // outlives the script's temporary objects.
    function getLegendInfoFromRenderer(renderer, layerName) {
        var legend = [];
        if (!renderer)
            return legend;
        var size = { height: -1, width: -1 };
        function entry(symbol, label) {
            var json = symbol ? symbol.json : {};
            if (Number(json.height))
                size.height = Number(json.height);
            if (Number(json.width))
                size.width = Number(json.width);
            var image = "";
            var drawn = null;
            if (json.imageData) {
                image = "data:image/png;base64," + json.imageData;
            } else if (symbol) {
                drawn = symbol.symbolImage("transparent");
                image = Qt.resolvedUrl(drawn.url).toString();
            }
            legend.push({ layerName: layerName, label: WebMapJs.ifString(label), image: image,
                          height: size.height, width: size.width,
                          symbolImage: drawn, symbol: drawn ? symbol : null, renderer: drawn ? renderer : null });
        }
        var infos = [];
        switch (renderer.rendererType) {
        case Enums.RendererTypeSimple:
            entry(renderer.symbol, layerName);
            return legend;
        case Enums.RendererTypeUniqueValue:
            infos = renderer.uniqueValues;
            break;
        case Enums.RendererTypeClassBreak:
            infos = renderer.classBreaks;
            break;
        default:
            return legend;
        }
        for (var i = 0; i < infos.length; ++i)
            entry(infos[i].symbol, infos[i].label);
        return legend;
    }

    function addFeatureCollection(layerInfo) {
        var collection = layerInfo.featureCollection;
        var layers = entries(collection.layers);
        for (var i = 0; i < layers.length; ++i) {
            if (!layers[i] || typeof layers[i] !== "object")
                continue;
            var layer = featureCollectionComponent.createObject(null, {
                layerInfo: layers[i],
                name: WebMapJs.ifString(layerInfo.id) + "-" + i,
                layerId: WebMapJs.ifString(layerInfo.id),
                layerTitle: WebMapJs.ifString(layerInfo.title),
                showLegend: collection.showLegend !== false
            });
            if (layer)
                addLayer(layer);
        }
    }

    // Counts the watched layers as they initialise; the map goes to its home
    // extent when the second one does, and once a load.
    function layerInitialized() {
        showBusy();
        initializedLayersCount++;
        hideBusy();
    }

    onInitializedLayersCountChanged: {
        if (initializedLayersCount > 1 && !zoomedHome && initialExtent) {
            zoomedHome = true;
            zoomTo(initialExtent);
        }
    }

    function mapReady() {
        loadOperationalLayers(webMapInfo, false);
        initialExtent = spatialReference ? defaultExtent.project(spatialReference) : defaultExtent;
        updateBookmarksModel();
    }

    // The legend of what the map shows at its scale, top layer first.
    function updateLegendModel() {
        legendModel.clear();
        var sources = [];
        var skipped = [Enums.LayerTypeTerrixImageService, Enums.LayerTypeTerrixTiledMapService, Enums.LayerTypeGroup,
                       Enums.LayerTypeNoType];
        for (var i = layerCount - 1; i >= 0; --i) {
            var layer = layerByIndex(i);
            if (!layer || !layer.visible || skipped.indexOf(layer.layerType) >= 0)
                continue;
            if (layer.minScale > 0 && layer.minScale < mapScale)
                continue;
            if (layer.maxScale > 0 && layer.maxScale > mapScale)
                continue;
            // Layers the web map made from renderers carry their own entries.
            if (Array.isArray(layer.customLegends)) {
                for (var c = 0; c < layer.customLegends.length; ++c) {
                    var custom = layer.customLegends[c];
                    legendModel.append({ layerName: custom.layerName, image: custom.image,
                                         label: WebMapJs.ifString(custom.label), imageHeight: custom.height,
                                         imageWidth: custom.width });
                }
                continue;
            }
            // Each read of a legend list hands out a new object, and an
            // image URL is served by the very object that gave it.
            var legend = layer.legend;
            for (var l = 0; l < legend.length; ++l) {
                var info = legend[l];
                var items = info.legendItems;
                for (var k = 0; k < items.length; ++k) {
                    var item = items[k];
                    var image = item.image.toString();
                    if (!image)
                        continue;
                    legendModel.append({ layerName: info.layerName ? info.layerName : layer.name,
                                         image: image, label: WebMapJs.ifString(item.label),
                                         imageWidth: -1, imageHeight: -1 });
                    sources.push(item);
                }
            }
        }
        legendImageSources = sources;
    }

    function updateBookmarksModel() {
        bookmarksModel.clear();
        var bookmarks = entries(webMapInfo ? webMapInfo.bookmarks : undefined);
        for (var i = 0; i < bookmarks.length; ++i) {
            var bookmark = bookmarks[i];
            if (!bookmark || typeof bookmark !== "object" || !bookmark.extent || typeof bookmark.extent !== "object") {
                console.warn("Bookmark without extent skipped:", JSON.stringify(bookmark));
                continue;
            }
            bookmarksModel.append({ name: WebMapJs.ifString(bookmark.name), extent: bookmark.extent });
        }
    }

    function findOperationalLayer(id) {
        var layers = entries(webMapInfo ? webMapInfo.operationalLayers : undefined);
        for (var i = 0; i < layers.length; ++i) {
            if (layers[i] && layers[i].id == id)
                return layers[i];
        }
        return null;
    }

    function findOperationalSubLayer(layerId, subLayerId) {
        var layer = findOperationalLayer(layerId);
        var layers = entries(layer ? layer.layers : undefined);
        for (var i = 0; i < layers.length; ++i) {
            if (layers[i] && layers[i].id == subLayerId)
                return layers[i];
        }
        return null;
    }

    function showBusy() {
        busyIndicator.busyCount++;
    }

    function hideBusy() {
        busyIndicator.busyCount--;
    }

    function clearBusy() {
        busyIndicator.busyCount = 0;
    }

    onWebMapIdChanged: {
        if (status === Enums.MapStatusReady)
            reset();
        startLoad();
    }
    // Later in the turn: the tasks' bindings to the portal catch up only
    // after this handler has run.
    onPortalChanged: Qt.callLater(startLoad)
    onStatusChanged: {
        if (status === Enums.MapStatusReady)
            mapReady();
    }
    Component.onCompleted: startLoad()

    ListModel {
        id: legendModel
    }

    ListModel {
        id: bookmarksModel
    }

    PortalDownloadItemInfo {
        id: itemInfoTask

        portal: webMap.portal
        onRequestStatusChanged: {
            if (requestStatus !== Enums.PortalRequestStatusCompleted
                    && requestStatus !== Enums.PortalRequestStatusErrored)
                return;
            if (!webMap.answerIsCurrent(webMap.itemInfoLoad))
                return;
            if (requestStatus === Enums.PortalRequestStatusCompleted)
                webMap.itemInfoArrived();
            else
                webMap.taskError(itemInfoTask);
        }
    }

    PortalDownloadItemData {
        id: itemDataTask

        portal: webMap.portal
        onRequestStatusChanged: {
            if (requestStatus !== Enums.PortalRequestStatusCompleted
                    && requestStatus !== Enums.PortalRequestStatusErrored)
                return;
            if (!webMap.answerIsCurrent(webMap.itemDataLoad))
                return;
            if (requestStatus === Enums.PortalRequestStatusCompleted)
                webMap.updateMap(responseText);
            else
                webMap.taskError(itemDataTask);
        }
    }

    Component {
        id: dynamicLayerComponent

        TerrixDynamicMapServiceLayer {
            property var layerInfo

            visible: layerInfo.visibility !== false
            opacity: layerInfo.opacity !== undefined ? Number(layerInfo.opacity) : 1
            Component.onCompleted: name = WebMapJs.ifString(layerInfo.id)
            // The map signals a status again when it takes a layer in:
            // each layer counts once.
            property bool counted: false

            function applyEntry() {
                var minutes = Number(layerInfo.refreshInterval);
                if (minutes > 0) {
                    refreshTimer.interval = minutes * 60000;
                    refreshTimer.start();
                }
                if (!Array.isArray(layerInfo.visibleLayers))
                    return;
                var subLayers = layers;
                for (var i = 0; i < subLayers.length; ++i)
                    subLayers[i].visible = false;
                for (var j = 0; j < layerInfo.visibleLayers.length; ++j) {
                    var subLayer = subLayerById(Number(layerInfo.visibleLayers[j]));
                    if (subLayer)
                        subLayer.visible = true;
                }
            }

            onStatusChanged: {
                if (status === Enums.LayerStatusInitialized && !counted) {
                    counted = true;
                    applyEntry();
                    webMap.layerInitialized();
                }
            }

            property Timer refreshTimer: Timer {
                repeat: true
                onTriggered: refresh()
            }
        }
    }

    Component {
        id: terrixFeatureLayerComponent

        TerrixFeatureLayer {
            property var layerInfo
            property var customLegends: []
            property bool counted: false

            visible: layerInfo.visibility !== false
            opacity: layerInfo.opacity !== undefined ? Number(layerInfo.opacity) : 1
            Component.onCompleted: name = WebMapJs.ifString(layerInfo.id)
            onStatusChanged: {
                if (status !== Enums.LayerStatusInitialized || counted)
                    return;
                counted = true;
                var definition = layerInfo.layerDefinition;
                if (definition && definition.definitionExpression !== undefined)
                    definitionExpression = String(definition.definitionExpression);
                webMap.applyFeatureLayerEntry(this, WebMapJs.ifString(layerInfo.title));
                webMap.layerInitialized();
            }
        }
    }

    Component {
        id: serviceTableComponent
        GeodatabaseFeatureServiceTable {}
    }

    Component {
        id: featureLayerComponent

        FeatureLayer {
            property var layerInfo
            property var customLegends: []
            property bool counted: false

            visible: layerInfo.visibility !== false
            opacity: layerInfo.opacity !== undefined ? Number(layerInfo.opacity) : 1
            Component.onCompleted: name = WebMapJs.ifString(layerInfo.id)
            onStatusChanged: {
                if (status !== Enums.LayerStatusInitialized || counted)
                    return;
                counted = true;
                var definition = layerInfo.layerDefinition;
                if (definition && definition.definitionExpression !== undefined)
                    webMap.debug("definitionExpression", definition.definitionExpression);
                webMap.applyFeatureLayerEntry(this, layerInfo.title ? String(layerInfo.title) : name);
                webMap.layerInitialized();
            }
        }
    }

    Component {
        id: imageLayerComponent

        TerrixImageServiceLayer {
            property var layerInfo

            visible: layerInfo.visibility !== false
            opacity: layerInfo.opacity !== undefined ? Number(layerInfo.opacity) : 1
            Component.onCompleted: name = WebMapJs.ifString(layerInfo.id)
            // The map signals a status again when it takes a layer in:
            // each layer counts once.
            property bool counted: false

            onStatusChanged: {
                if (status === Enums.LayerStatusInitialized && !counted) {
                    counted = true;
                    webMap.layerInitialized();
                }
            }
        }
    }

    Component {
        id: tiledLayerComponent

        TerrixTiledMapServiceLayer {
            property var layerInfo

            visible: layerInfo.visibility !== false
            opacity: layerInfo.opacity !== undefined ? Number(layerInfo.opacity) : 1
            Component.onCompleted: name = WebMapJs.ifString(layerInfo.id)
            // The map signals a status again when it takes a layer in:
            // each layer counts once.
            property bool counted: false

            onStatusChanged: {
                if (status === Enums.LayerStatusInitialized && !counted) {
                    counted = true;
                    webMap.layerInitialized();
                }
            }
        }
    }

    Component {
        id: tileInfoComponent

        TileInfo {}
    }

    Component {
        id: envelopeComponent

        Envelope {}
    }

    Component {
        id: webTiledComponent

        TiledMapServiceLayer {
            property var layerInfo
            property var subDomains: []

            function tileUrl(level, col, row) {
                var url = String(layerInfo.templateUrl).replace("{column}", col).replace("{col}", col)
                        .replace("{row}", row).replace("{level}", level);
                if (subDomains.length > 0) {
                    var subDomain = subDomains[Math.floor(Math.random() * subDomains.length)];
                    url = url.replace("{subDomain}", function() { return String(subDomain); });
                }
                return url;
            }

            name: WebMapJs.ifString(layerInfo.id)
            defaultSpatialReference: SpatialReference { wkid: 102100 }
            visible: layerInfo.visibility !== false
            opacity: layerInfo.opacity !== undefined ? Number(layerInfo.opacity) : 1
            onRequestTile: setTile(level, col, row, tileUrl(level, col, row))
            // The map signals a status again when it takes a layer in:
            // each layer counts once.
            property bool counted: false

            onStatusChanged: {
                if (status === Enums.LayerStatusInitialized && !counted) {
                    counted = true;
                    webMap.layerInitialized();
                }
            }
        }
    }

    Component {
        id: featureCollectionComponent

        GraphicsLayer {
            property var layerInfo
            property string layerId
            property string layerTitle
            property bool showLegend: true
            property var customLegends: []

            Component.onCompleted: {
                var definition = layerInfo.layerDefinition;
                var made = webMap.createRenderer(definition && definition.drawingInfo
                                                 ? definition.drawingInfo.renderer : null);
                if (made)
                    renderer = made;
                var featureSet = layerInfo.featureSet;
                var features = webMap.entries(featureSet ? featureSet.features : undefined);
                for (var i = 0; i < features.length; ++i) {
                    if (features[i] && typeof features[i] === "object")
                        addGraphic(features[i]);
                }
                customLegends = made && showLegend ? webMap.getLegendInfoFromRenderer(made, layerTitle) : [];
            }
        }
    }

    NorthArrow {
        id: northArrow

        anchors {
            top: parent.top
            right: parent.right
            margins: 10
        }
        map: webMap
        visible: webMap.mapRotation !== 0
    }

    ZoomButtons {
        id: zoomButtons

        z: 11
        anchors {
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 10
        }
        map: webMap
        homeExtent: webMap.initialExtent
    }

    BusyIndicator {
        id: busyIndicator

        property int busyCount: 0

        z: 11
        anchors {
            right: parent.right
            bottom: parent.bottom
            margins: 10
        }
        running: busyCount > 0
        visible: running
    }
}
