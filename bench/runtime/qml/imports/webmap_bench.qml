import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.WebMap 1.0

// The two sides of the web map benchmark, over the portal stand-in: a
// WebMap given the item id, and a script that downloads the same item with
// the same portal tasks and makes the same layers itself with
// TerrixRuntime.createObject and addLayer, zooming to the item's extent as
// the web map does. Each side reports when every layer it made has
// initialised.
Item {
    id: harness

    property string standIn
    property int layerCount: 50
    readonly property string itemId: "bench" + layerCount
    property var made: null

    function post(path, body) {
        var request = new XMLHttpRequest();
        request.open("POST", standIn + path, false);
        request.send(JSON.stringify(body));
        return request.status === 200;
    }

    // Half dynamic map service layers, half feature layers with a renderer
    // of their own, over one map service basemap.
    function webMapJson() {
        var service = standIn + "/terrix/server/rest/services/World/MapServer";
        var features = standIn + "/server/rest/services/Query/FeatureServer/0";
        var fill = { type: "vexaSFS", style: "vexaSFSSolid", color: [0, 128, 0, 255] };
        var layers = [];
        for (var i = 0; i < layerCount; ++i) {
            if (i % 2 === 0)
                layers.push({ id: "dynamic" + i, layerType: "TerrixMapServiceLayer", url: service, opacity: 0.8,
                              minScale: 50000000 });
            else
                layers.push({ id: "features" + i, title: "Features " + i, layerType: "TerrixFeatureLayer",
                              url: features, layerDefinition: { drawingInfo: {
                                  renderer: { type: "simple", symbol: fill } } } });
        }
        return { baseMap: { baseMapLayers: [{ id: "base", url: service }] }, operationalLayers: layers };
    }

    function publish() {
        return post("/_server/items", { reset: true, items: [{
            id: itemId, title: itemId, type: "Web Map", access: "public", extent: [[-10, -5], [10, 5]],
            dataText: JSON.stringify(webMapJson()) }] });
    }

    function startWebMap() {
        made = webMapComponent.createObject(harness);
        return made;
    }

    function startScript() {
        made = scriptComponent.createObject(harness);
        made.start();
        return made;
    }

    // Every entry's layer of the web map, made and dropped: what the
    // script side spends in TerrixRuntime.createObject alone.
    function createOnly() {
        var entries = webMapJson().operationalLayers;
        var types = { TerrixMapServiceLayer: "TerrixDynamicMapServiceLayer", TerrixFeatureLayer: "TerrixFeatureLayer" };
        var layers = [];
        for (var i = 0; i < entries.length; ++i)
            layers.push(TerrixRuntime.createObject(types[entries[i].layerType], { url: entries[i].url }));
        for (var j = 0; j < layers.length; ++j)
            layers[j].destroy();
        return layers.length;
    }

    function finish() {
        if (made)
            made.destroy();
        made = null;
    }

    Component {
        id: webMapComponent

        WebMap {
            readonly property bool done: initializedLayersCount === harness.layerCount + 1

            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation
            portal: Portal { url: harness.standIn }
            webMapId: harness.itemId
        }
    }

    Component {
        id: scriptComponent

        Map {
            id: scriptMap

            property var info
            property int initialized: 0
            property Portal portal: Portal { url: harness.standIn }
            readonly property bool done: initialized === harness.layerCount + 1

            anchors.fill: parent
            vexaLogoVisible: false
            animationMode: Enums.AnimationModeNoAnimation

            function start() {
                itemInfoTask.downloadItemInfo(harness.itemId);
            }

            function watch(layer, entry) {
                var counted = false;
                layer.statusChanged.connect(function() {
                    if (counted || layer.status !== Enums.LayerStatusInitialized)
                        return;
                    counted = true;
                    var definition = entry.layerDefinition;
                    if (definition && definition.drawingInfo)
                        layer.renderer = TerrixRuntime.createObject("SimpleRenderer",
                                                                    { json: definition.drawingInfo.renderer });
                    initialized++;
                    // As the web map does: to the item's extent once, when
                    // the second layer is there.
                    if (initialized === 2)
                        scriptMap.zoomTo(homeExtent.project(scriptMap.spatialReference));
                });
            }

            function make(entry) {
                var type = entry.layerType === "TerrixFeatureLayer" ? "TerrixFeatureLayer" : "TerrixDynamicMapServiceLayer";
                var layer = TerrixRuntime.createObject(type, { url: entry.url, name: entry.id,
                                                               opacity: entry.opacity !== undefined ? entry.opacity : 1 });
                watch(layer, entry);
                if (addLayer(layer) && entry.minScale)
                    layer.minScale = entry.minScale;
            }

            onStatusChanged: {
                if (status !== Enums.MapStatusReady)
                    return;
                var entries = info.operationalLayers;
                for (var i = 0; i < entries.length; ++i)
                    make(entries[i]);
            }

            Envelope {
                id: homeExtent

                xMin: -10
                yMin: -5
                xMax: 10
                yMax: 5
                spatialReference: SpatialReference { wkid: 4326 }
            }

            PortalDownloadItemInfo {
                id: itemInfoTask

                portal: scriptMap.portal
                onRequestStatusChanged: {
                    if (requestStatus === Enums.PortalRequestStatusCompleted)
                        itemDataTask.downloadItemData(itemInfo);
                }
            }

            PortalDownloadItemData {
                id: itemDataTask

                portal: scriptMap.portal
                onRequestStatusChanged: {
                    if (requestStatus !== Enums.PortalRequestStatusCompleted)
                        return;
                    scriptMap.info = JSON.parse(responseText);
                    scriptMap.make(scriptMap.info.baseMap.baseMapLayers[0]);
                }
            }
        }
    }
}
