import QtQuick 2.9
import Terrix.Velkit 1.0

import "../../Portal"
import "XFormFeatureServiceInfo.js" as ServiceInfo
import "XFormFeatureEdits.js" as Edits
import "XFormFeatureSendState.js" as SendState

// Stores survey records in a feature service: loads the service's
// description once per run (shared through objectCache), translates a
// record's feature edits to its layers, sends them in one applyEdits request
// and uploads the record's files one by one (XFormAttachmentUpload), ending
// in added(rootResult) or failed(error).
//
// A record is never stored twice. The caller keeps a send state with each
// record (see XFormFeatureSendState.js) and passes it to every send of that
// record; the component writes into it the translated edits with their
// client global ids before the first request, then each row and file the
// service confirms, and hands it to storeState at once. No request goes out
// whose send state could not be stored: the record fails with the reason
// instead. A record sent again asks the service which of its rows already
// exist and which files they hold, and sends only the rest. cancel() gives up
// the record in flight; its request ends with its connection.
Item {
    id: featureService

    readonly property RecordLog recordLog: RecordLog {}
    property var portal
    property string featureServiceUrl
    property var featureServiceInfo: null
    property var layerInfos: []
    property bool useGlobalIds: false
    // The descriptions of the service at featureServiceUrl are complete.
    property bool ready: false
    property string progressMessage
    property real progress: 0
    property var objectCache: ({})
    // Milliseconds a request may go without moving a byte before it fails.
    property int requestTimeout: 60000
    property alias attachmentsFolder: attachmentsFolder

    // The send state of the record in flight.
    property var currentState: null
    // The record in flight was sent before: a request of that send may have
    // reached the service.
    property bool resending: false
    // Stores the record's send state (a function of the state); throws when
    // it cannot.
    property var storeState: null
    // Set by cancel(): what the record's aborted requests report is not its
    // outcome.
    property bool cancelled: false

    signal serviceReady()
    signal added(var addResult)
    signal failed(var error)
    // The send state was stored.
    signal sendStateChanged(var sendState)

    visible: false

    onFeatureServiceUrlChanged: loadService()

    Component.onCompleted: attachmentsFolder.makeFolder()

    // Descriptions are kept per signed-in user: another user may see another
    // schema behind the same address.
    function cacheKey(url) {
        var user = portal && portal.user && portal.user.username ? portal.user.username : "";
        return user + "|" + url;
    }

    function loadService() {
        cancelled = false;
        ready = false;
        featureServiceInfo = null;
        useGlobalIds = false;
        layerInfos = [];
        getNextTimer.stop();
        if (!featureServiceUrl)
            return;
        var key = cacheKey(featureServiceUrl);
        serviceInfoRequest.url = featureServiceUrl;
        if (objectCache[key]) {
            console.log("Using cached featureServiceInfo:", featureServiceUrl);
            adoptServiceInfo(objectCache[key]);
            return;
        }
        console.log("Requesting featureServiceInfo:", featureServiceUrl);
        serviceInfoRequest.key = key;
        serviceInfoRequest.sendRequest({});
    }

    function adoptServiceInfo(info) {
        featureServiceInfo = info;
        console.log("featureServiceInfo:", JSON.stringify(info, undefined, 2));
        layerInfosRequest.requestInfos(featureServiceUrl, ServiceInfo.entries(info));
    }

    function addLayerInfo(layerInfo) {
        ServiceInfo.processLayerInfo(layerInfo);
        console.log("Feature layerInfo:", JSON.stringify(layerInfo, undefined, 2));
        layerInfos[layerInfo.id] = layerInfo;
        return layerInfo;
    }

    function updateRelationships() {
        var parentKeyIsGlobalId = ServiceInfo.updateRelationships(featureServiceInfo, layerInfos);
        useGlobalIds = parentKeyIsGlobalId || ServiceInfo.usesGlobalIds(featureServiceInfo, layerInfos);
        return true;
    }

    function findLayer(name, searchIds) {
        return ServiceInfo.findLayer(featureServiceInfo, layerInfos, name, searchIds);
    }

    function findField(layerInfo, name) {
        return ServiceInfo.findField(layerInfo, name);
    }

    function translationContext() {
        return {
            "info": featureServiceInfo,
            "layers": layerInfos,
            "useGlobalIds": useGlobalIds,
            "newGuid": function () {
                return Velkit.createUuidString(0);
            }
        };
    }

    // A reply as one log line of at most 4 KB: a service can answer with
    // megabytes.
    function loggableReply(reply) {
        var text = JSON.stringify(reply);
        var limit = 4096;
        return text === undefined || text.length <= limit ? String(text)
                                                          : text.slice(0, limit) + "… (%1 characters)".arg(text.length);
    }

    function resolveLayerReferences(edits) {
        return Edits.resolveLayerReferences(translationContext(), edits);
    }

    function resolveFieldReferences(layerInfo, features) {
        return Edits.resolveFieldReferences(translationContext(), layerInfo, features);
    }

    function findProperty(object, name, purpose) {
        return Edits.findProperty(object, name, purpose);
    }

    function checkGeometries(layerInfo, features) {
        Edits.checkGeometries(layerInfo, features);
    }

    function removeGeometries(features) {
        Edits.removeGeometries(features);
    }

    // Sending one record

    // data: the record's feature edits (JSON text, an edit list or a single
    // feature), or a send state stored in their place. sendState: what
    // earlier sends of the record achieved (null or nothing for a record
    // never sent); when it holds edits, those are sent again, with their
    // global ids, and data is not read.
    function addFeatureData(data, sendState) {
        cancelled = false;
        currentState = SendState.normalized(sendState);
        resending = currentState.attempts > 0;
        if (Array.isArray(currentState.edits)) {
            console.log("addFeatureData: sending again, attempts:", currentState.attempts);
            applyEdits(currentState.edits);
            return;
        }
        var parsed = data;
        if (typeof data === "string") {
            try {
                parsed = JSON.parse(data);
            } catch (e) {
                failed({ "code": -103, "description": "Invalid feature data" });
                return;
            }
        }
        // A record whose send state was stored in its place.
        if (parsed && !Array.isArray(parsed) && Array.isArray(parsed.edits) && !parsed.attributes) {
            currentState = SendState.normalized(parsed);
            resending = currentState.attempts > 0;
            console.log("addFeatureData: sending again, attempts:", currentState.attempts);
            applyEdits(currentState.edits);
            return;
        }
        console.debug(recordLog, "addFeatureData:", JSON.stringify(parsed, undefined, 2));
        applyEdits(Edits.toEditList(parsed));
    }

    function applyEdits(edits) {
        if (!currentState)
            currentState = SendState.newState();
        console.log("Applying edits to:", featureServiceUrl);
        var failure = resolveLayerReferences(edits) || Edits.checkAttachmentNames(edits) || checkAttachmentFiles(edits);
        if (failure) {
            failed(failure);
            return;
        }
        console.debug(recordLog, "edits:", JSON.stringify(edits, undefined, 2));
        currentState.edits = edits;
        if (!keepState())
            return;
        if (currentState.attempts > 0 && useGlobalIds)
            queryRequest.lookUp(SendState.globalIdLookups(currentState, layerInfos));
        else
            sendEdits();
    }

    // Hands the send state to storeState; false, with the record failed, when
    // it could not be stored (a full disk): what a request would achieve
    // could then not be kept, and a later send would store it again.
    function keepState() {
        try {
            if (storeState)
                storeState(currentState);
        } catch (e) {
            console.error("Send state not stored:", e && e.message ? e.message : e);
            failed({ "code": -109, "description": "The record's send state could not be saved: %1"
                     .arg(e && e.message ? e.message : String(e)) });
            return false;
        }
        sendStateChanged(currentState);
        return true;
    }

    // A request's failure, unless the record was given up on.
    function requestFailed(error) {
        if (!cancelled)
            failed(error);
    }

    // Gives up the record in flight: the request in flight ends with its
    // connection; neither added nor failed follows.
    function cancel() {
        cancelled = true;
        getNextTimer.stop();
        [serviceInfoRequest, layerInfosRequest, queryRequest, applyEditsRequest].concat(attachmentUpload.requests)
                .forEach(function (request) {
            if (request.readyState > NetworkRequest.ReadyStateInitialized
                    && request.readyState < NetworkRequest.ReadyStateComplete)
                request.abort();
        });
    }

    // A file named by a bare name can still be a link leading out of the
    // attachments folder.
    function checkAttachmentFiles(edits) {
        var folderPath = attachmentsFolder.path + "/";
        for (var e = 0; e < edits.length; e++) {
            var lists = Array.isArray(edits[e].attachments) ? edits[e].attachments : [];
            for (var a = 0; a < lists.length; a++) {
                var list = Array.isArray(lists[a]) ? lists[a] : [];
                for (var k = 0; k < list.length; k++) {
                    var name = Edits.attachmentFileName(list[k]);
                    var info = attachmentsFolder.fileInfo(name);
                    if (info.isSymLink && String(info.symLinkTarget).indexOf(folderPath) !== 0)
                        return { "code": -102, "description": "Invalid attachment file name: %1".arg(JSON.stringify(name)) };
                }
            }
        }
        return undefined;
    }

    function sendEdits() {
        if (SendState.allConfirmed(currentState)) {
            attachmentUpload.start();
            return;
        }
        var sent = Edits.editsToSend(currentState.edits, function (e, a) {
            return !SendState.isConfirmed(currentState, e, a);
        });
        progressMessage = qsTr("Sending Data");
        currentState.attempts++;
        if (!keepState())
            return;
        applyEditsRequest.edits = sent.edits;
        applyEditsRequest.positions = sent.positions;
        applyEditsRequest.sendRequest({
            "edits": JSON.stringify(sent.edits),
            "rollbackOnFailure": true,
            "useGlobalIds": useGlobalIds
        });
    }

    FileFolder {
        id: attachmentsFolder

        path: "~/Terrix/My Survey Attachments"
    }

    PortalRequest {
        id: serviceInfoRequest

        property string key

        portal: featureService.portal
        idleTimeout: featureService.requestTimeout
        uploadPrefix: ""

        onSuccess: {
            featureService.objectCache[key] = response;
            featureService.adoptServiceInfo(response);
        }

        onFailed: {
            featureService.featureServiceInfo = {};
            delete featureService.objectCache[key];
            featureService.requestFailed(error);
        }
    }

    PortalRequest {
        id: layerInfosRequest

        property string serviceUrl
        property var requestQueue: []
        property var currentLayer

        function requestInfos(url, queue) {
            featureService.layerInfos = [];
            serviceUrl = url;
            requestQueue = queue.slice();
            getNext();
        }

        function getNext() {
            if (requestQueue.length === 0) {
                featureService.updateRelationships();
                featureService.ready = true;
                featureService.serviceReady();
                return;
            }
            currentLayer = requestQueue.shift();
            featureService.progressMessage = currentLayer.name;
            url = serviceUrl + "/" + String(currentLayer.id);
            var cached = featureService.objectCache[featureService.cacheKey(url.toString())];
            if (cached) {
                console.log("Using cached layerInfo:", url);
                featureService.addLayerInfo(cached);
                getNextTimer.start();
                return;
            }
            console.log("Requesting layerInfo:", url);
            sendRequest({});
        }

        portal: featureService.portal
        idleTimeout: featureService.requestTimeout
        uploadPrefix: ""

        onSuccess: {
            featureService.objectCache[featureService.cacheKey(url.toString())] = featureService.addLayerInfo(response);
            getNext();
        }

        onFailed: {
            delete featureService.objectCache[featureService.cacheKey(url.toString())];
            featureService.requestFailed(error);
        }
    }

    Timer {
        id: getNextTimer

        interval: 1
        repeat: false

        onTriggered: layerInfosRequest.getNext()
    }

    // Before a record is sent again: which of its rows the service holds.
    PortalRequest {
        id: queryRequest

        property var lookups: []
        property int lookupIndex: 0

        function lookUp(list) {
            lookups = list;
            lookupIndex = -1;
            next();
        }

        function next() {
            lookupIndex++;
            if (lookupIndex >= lookups.length) {
                if (featureService.keepState())
                    featureService.sendEdits();
                return;
            }
            var lookup = lookups[lookupIndex];
            featureService.progressMessage = qsTr("Checking Data");
            url = featureService.featureServiceUrl + "/" + String(lookup.layerId) + "/query";
            sendRequest({
                "where": SendState.whereClause(lookup),
                "outFields": "*",
                "returnGeometry": false
            });
        }

        portal: featureService.portal
        idleTimeout: featureService.requestTimeout
        uploadPrefix: ""
        trace: true

        onSuccess: {
            var found = SendState.recordQuery(featureService.currentState, lookups[lookupIndex], response);
            if (found.error) {
                featureService.failed(found.error);
                return;
            }
            console.log("query: rows already stored:", found.found);
            next();
        }

        onFailed: featureService.requestFailed(error)
    }

    PortalRequest {
        id: applyEditsRequest

        property var edits
        property var positions: []

        url: featureService.featureServiceUrl + "/applyEdits"
        portal: featureService.portal
        idleTimeout: featureService.requestTimeout
        uploadPrefix: ""
        // Given up on (a dead link), it must not reach the service when the
        // link comes back, after the record was sent again.
        ownConnection: true
        trace: true

        onProgressChanged: featureService.progress = progress

        onSuccess: {
            console.log("applyEdits:", featureService.loggableReply(response));
            if (!Array.isArray(response)) {
                featureService.failed({ "code": -104, "description": "Unexpected applyEdits reply" });
                return;
            }
            var errors = SendState.recordResults(featureService.currentState, positions, response);
            if (!featureService.keepState())
                return;
            if (errors.length > 0) {
                console.log("applyEdits:errors:", featureService.loggableReply(errors));
                featureService.failed(errors);
                return;
            }
            if (!SendState.allConfirmed(featureService.currentState)) {
                featureService.failed({ "code": -105, "description": "Not every feature was added" });
                return;
            }
            console.log("applyEdits:added:", JSON.stringify(SendState.rootResult(featureService.currentState)));
            attachmentUpload.start();
        }

        onFailed: featureService.requestFailed(error)
    }

    XFormAttachmentUpload {
        id: attachmentUpload

        service: featureService
    }
}
