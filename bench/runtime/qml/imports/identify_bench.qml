import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.WebMap 1.0

// The two sides of the identify benchmark, over the portal stand-in: a
// WebMapIdentify over a web map of 20 feature layers with popups, and the
// same 20 queries sent through bare QueryTasks (their share of an
// identify); and the search's sorting of 1,000 results.
Item {
    id: harness

    property string standIn
    property int layerCount: 20
    readonly property string points: standIn + "/server/rest/services/Query/FeatureServer/1"
    property int bareRunning: 0
    property int moves: 0

    function post(path, body) {
        var request = new XMLHttpRequest();
        request.open("POST", standIn + path, false);
        request.send(JSON.stringify(body));
        return request.status === 200;
    }

    function webMapJson() {
        var popup = { title: "{NAME}", fieldInfos: [{ fieldName: "NAME", label: "Name", visible: true }] };
        var layers = [];
        for (var i = 0; i < layerCount; ++i)
            layers.push({ id: "points" + i, layerType: "TerrixFeatureLayer", url: points, popupInfo: popup });
        return { baseMap: { baseMapLayers: [{ id: "base", url: standIn + "/terrix/server/rest/services/Mercator/MapServer" }] },
                 operationalLayers: layers,
                 applicationProperties: { viewing: { search: { enabled: true, disablePlaceFinder: true, layers: [] } } } };
    }

    // Thirty rows near the origin, where the tap falls.
    function publish() {
        var features = [];
        for (var i = 0; i < 30; ++i)
            features.push({ attributes: { NAME: "point " + i },
                            geometry: { x: i * 10, y: i * 5, spatialReference: { wkid: 3857 } } });
        return post("/_server/featureservice", { reset: true })
            && post("/_server/featureservice", { load: { service: "Query", layer: 1, features: features } })
            && post("/_server/items", { reset: true, items: [{
                id: "identify", title: "identify", type: "Web Map", access: "public", extent: [[-1, -1], [1, 1]],
                dataText: JSON.stringify(webMapJson()) }] });
    }

    // Every layer initialised and the view at the origin.
    readonly property bool ready: {
        if (webMap.status !== Enums.MapStatusReady || webMap.layerCount !== layerCount + 1)
            return false;
        for (var i = 0; i < webMap.layerCount; ++i) {
            if (webMap.layerByIndex(i).status !== Enums.LayerStatusInitialized)
                return false;
        }
        return true;
    }

    function tap() {
        identify.identify({ x: width / 2, y: height / 2 }, 0);
    }

    readonly property bool identified: identify.tasksCount === 0

    function bareQueries() {
        var at = webMap.toMapPoint(width / 2, height / 2);
        var size = webMap.pixelSize * identify.defaultTolerance;
        for (var i = 0; i < layerCount; ++i) {
            var query = queryComponent.createObject(null, { outSpatialReference: webMap.spatialReference,
                                                            maxAllowableOffset: webMap.pixelSize * 2,
                                                            geometry: at.queryEnvelope().inflate(size, size) });
            var task = bareTaskComponent.createObject(harness, { url: points });
            bareRunning++;
            task.execute(query);
            query.destroy();
        }
    }

    function fillResults(count) {
        search.clear();
        for (var i = 0; i < count; ++i) {
            var category = [-2, -1, 0, 1, 10000][(i * 7919) % 5];
            search.model.append({ category: category, displayText: "r" + i, geometry: null,
                                  distance: (i * 104729) % 1000, icon: "", info: {} });
        }
        moves = 0;
    }

    function sortResults() {
        search.sortResults(false);
        return moves;
    }

    function viewAtOrigin() {
        webMap.zoomTo(home);
    }

    Envelope {
        id: home
        xMin: -100000
        yMin: -75000
        xMax: 100000
        yMax: 75000
        spatialReference: SpatialReference { wkid: 3857 }
    }

    WebMap {
        id: webMap
        anchors.fill: parent
        vexaLogoVisible: false
        animationMode: Enums.AnimationModeNoAnimation
        portal: Portal { url: harness.standIn }
    }

    WebMapIdentify {
        id: identify
        webMap: webMap
    }

    WebMapSearch {
        id: search
    }

    Connections {
        target: search.model
        function onRowsMoved() { harness.moves++; }
    }

    Component {
        id: queryComponent
        Query { returnGeometry: true; outFields: ["*"]; maxFeatures: 3 }
    }

    Component {
        id: bareTaskComponent
        QueryTask {
            onQueryTaskStatusChanged: {
                if (queryTaskStatus === Enums.QueryTaskStatusCompleted || queryTaskStatus === Enums.QueryTaskStatusErrored) {
                    harness.bareRunning--;
                    destroy();
                }
            }
        }
    }

    function load() {
        webMap.webMapId = "identify";
    }
}
