import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/storage"
import "../../Portal"

// XFormFeatureService against the stand-in's feature services: the service
// "Trees" has a tree layer (0) and the tables "inspections" (2, children of a
// tree through its global id) and "notes" (3); "Plain" has one layer and no
// client global ids; "Open" is "Plain" without a token.
TestCase {
    id: testCase

    property string token
    property var cache: ({})
    property var service
    property var states: []

    readonly property string treesUrl: standIn.url + "/server/rest/services/Trees/FeatureServer"
    readonly property string plainUrl: standIn.url + "/server/rest/services/Plain/FeatureServer"
    readonly property var attachments: Velkit.fileFolder("~/Terrix/My Survey Attachments")

    name: "XFormFeatureService"

    function initTestCase() {
        var request = Qt.createQmlObject('import Terrix.Velkit 1.0; NetworkRequest { responseType: "json" }', testCase);
        request.method = "POST";
        request.url = standIn.httpsUrl + "/sharing/rest/generateToken";
        request.send({ "username": "surveyor", "password": "s3cret pass", "referer": "tests", "f": "json" });
        tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
        token = request.response.token;
        verify(token.length > 0);
        attachments.makeFolder();
        ["a.jpg", "b.jpg", "c.jpg", "d.jpg"].forEach(function (name, i) {
            attachments.writeTextFile(name, "picture " + name + " " + new Array(i + 2).join("xyz"));
        });
    }

    function init() {
        standIn.clear();
        featureServices({ "reset": true });
        TestLog.clear();
        cache = {};
        portal.token = token;
        portal.user = { "username": "surveyor" };
        service = load(treesUrl, cache);
    }

    function featureServices(command) {
        return command ? standIn.call("POST", "/_server/featureservice", command).response
                       : standIn.call("GET", "/_server/featureservice").response;
    }

    function create(properties) {
        var object = createTemporaryObject(serviceComponent, testCase, properties);
        readySpy.target = object;
        readySpy.clear();
        addedSpy.target = object;
        addedSpy.clear();
        failedSpy.target = object;
        failedSpy.clear();
        stateSpy.target = object;
        stateSpy.clear();
        return object;
    }

    // A component on the service, ready to send.
    function load(url, objectCache) {
        var object = create({ "portal": portal, "objectCache": objectCache });
        object.featureServiceUrl = url;
        tryCompare(readySpy, "count", 1, 10000, "serviceReady");
        return object;
    }

    function paths() {
        return standIn.requests("/server/rest/services/").map(function (record) {
            return record.path.replace(/^.*\/FeatureServer/, "");
        });
    }

    // A tree with two photos and two inspections with one each.
    function treeRecord(extra) {
        var link = "{8E1A1C2B-0000-4000-8000-00000000AA01}";
        var inspections = [{ "attributes": { "note": "bark", "<trees": link } },
                           { "attributes": { "note": "leaves", "<trees": link } }];
        if (extra)
            inspections[1].attributes[extra] = "x";
        return [
            { "id": "%trees", "adds": [{ "attributes": { "species": "50% oak & ash + \u00e9", ">inspections": link },
                                         "geometry": { "x": 7.5, "y": 46.9, "z": 510, "m": 3, "spatialReference": { "wkid": 4326 } } }],
              "attachments": [[{ "fieldName": "photo1", "fileName": "a.jpg" }, { "fieldName": "photo2", "fileName": "b.jpg" }]] },
            { "id": "$inspections", "adds": inspections, "attachments": [["c.jpg"], ["d.jpg"]] }
        ];
    }

    // Sends the record with the send state kept from earlier sends; true
    // when it was added.
    function send(data, state) {
        addedSpy.clear();
        failedSpy.clear();
        service.addFeatureData(typeof data === "string" ? data : JSON.stringify(data), state);
        tryVerify(function () {
            return addedSpy.count + failedSpy.count > 0;
        }, 20000, "send ends");
        return addedSpy.count === 1;
    }

    function lastState() {
        return stateSpy.signalArguments[stateSpy.count - 1][0];
    }

    // What the service holds for the tree record: one row per record row,
    // each file once, with its bytes.
    function verifyTreeStored() {
        var stored = featureServices();
        compare(stored.features.length, 3, JSON.stringify(stored.features));
        var tree = stored.features[0];
        compare(tree.layer, 0);
        compare(tree.attributes.species, "50% oak & ash + \u00e9");
        compare(tree.geometry, { "x": 7.5, "y": 46.9, "z": 510, "spatialReference": { "wkid": 4326 } });
        [stored.features[1], stored.features[2]].forEach(function (inspection) {
            compare(inspection.layer, 2);
            compare(inspection.attributes.tree_guid, tree.globalId);
            compare(inspection.geometry, null);
        });
        var names = stored.attachments.map(function (a) {
            return a.name;
        }).sort();
        compare(names, ["a.jpg", "b.jpg", "c.jpg", "d.jpg"]);
        stored.attachments.forEach(function (a) {
            compare(Qt.atob(a.data), attachments.readTextFile(a.name), a.name);
            compare(a.keywords, { "a.jpg": "photo1", "b.jpg": "photo2", "c.jpg": null, "d.jpg": null }[a.name], a.name);
            var owner = stored.features.filter(function (f) {
                return f.objectId === a.objectId;
            })[0];
            compare(owner.layer, a.name < "c" ? 0 : 2, a.name);
        });
        return stored;
    }

    function test_description() {
        compare(paths(), ["", "/0", "/2", "/3"]);
        compare(service.layerInfos.length, 4);
        compare(service.layerInfos[1], undefined);
        verify(!service.layerInfos[0].hasOwnProperty("drawingInfo"));
        verify(!service.layerInfos[0].fields[2].hasOwnProperty("domain"));
        compare(Object.keys(service.layerInfos[2].parentRelationships), ["trees"]);
        compare(Object.keys(service.layerInfos[0].childRelationships), ["inspections"]);
        compare(service.useGlobalIds, true);
        // A second component on the same cache asks nothing and is ready
        // once, a timer turn per layer later.
        standIn.clear();
        var second = create({ "portal": portal, "objectCache": cache });
        second.featureServiceUrl = treesUrl;
        compare(readySpy.count, 0);
        tryCompare(readySpy, "count", 1, 5000);
        wait(50);
        compare(readySpy.count, 1);
        compare(paths(), []);
        verify(TestLog.contains("Using cached layerInfo:"));
        // Another user's descriptions are their own.
        portal.user = { "username": "other" };
        var third = create({ "portal": portal, "objectCache": cache });
        third.featureServiceUrl = treesUrl;
        tryCompare(readySpy, "count", 1, 10000);
        compare(paths(), ["", "/0", "/2", "/3"]);
        // A service without client global ids.
        third.featureServiceUrl = plainUrl;
        tryCompare(readySpy, "count", 2, 10000);
        compare(third.useGlobalIds, false);
        third.featureServiceUrl = "";
        compare(third.featureServiceInfo, null);
    }

    function test_descriptionFailure() {
        featureServices({ "fail": { "kind": "layer", "mode": "http500", "skip": 1 } });
        standIn.clear();
        var object = create({ "portal": portal, "objectCache": {} });
        object.featureServiceUrl = treesUrl;
        tryCompare(failedSpy, "count", 1, 10000);
        compare(failedSpy.signalArguments[0][0].code, 500);
        wait(100);
        compare(paths(), ["", "/0", "/2"]);
        compare(readySpy.count, 0);
    }

    function test_send() {
        verify(send(treeRecord(), null));
        var stored = verifyTreeStored();
        var result = addedSpy.signalArguments[0][0];
        compare(result.objectId, stored.features[0].objectId);
        compare(result.globalId, stored.features[0].globalId);
        // The form: compact edits sent once-encoded, with the ids kept in
        // the send state before the request went out.
        var form = standIn.form(standIn.lastRequest("/applyEdits"));
        compare(form.rollbackOnFailure, "true");
        compare(form.useGlobalIds, "true");
        compare(form.f, "pjson");
        compare(form.token, token);
        var sent = JSON.parse(form.edits);
        compare(form.edits, JSON.stringify(sent));
        compare(sent[0].id, 0);
        compare(sent[0].adds[0].attributes.globalid, stored.features[0].globalId);
        verify(!sent[0].hasOwnProperty("attachments"));
        compare(stateSpy.signalArguments[0][0].edits[0].adds[0].attributes.globalid, stored.features[0].globalId);
        compare(standIn.requests("/addAttachment").length, 4);
    }

    function test_progressMessages() {
        var messages = [];
        var connection = function () {
            messages.push(service.progressMessage);
        };
        service.progressMessageChanged.connect(connection);
        verify(send(treeRecord(), null));
        service.progressMessageChanged.disconnect(connection);
        compare(messages, ["Sending Data", "Adding Attachment 1 of 4", "Adding Attachment 2 of 4",
                           "Adding Attachment 3 of 4", "Adding Attachment 4 of 4"]);
    }

    // A refused add: the service's error with its table, nothing kept and
    // nothing uploaded.
    function test_refusedAdd() {
        verify(!send(treeRecord("colour"), null));
        var errors = failedSpy.signalArguments[0][0];
        compare(errors.length, 1);
        compare(errors[0].code, 1000);
        compare(errors[0].tableId, 2);
        compare(featureServices().features.length, 0);
        compare(standIn.requests("/addAttachment").length, 0);
    }

    function test_nothingSent_data() {
        var bad = treeRecord();
        bad[1].attachments[1] = ["../../.bashrc"];
        var unknown = treeRecord();
        unknown[1].id = "$nothing";
        return [
            { tag: "unknown table", record: unknown, code: -100 },
            { tag: "attachment outside its folder", record: bad, code: -102 },
            { tag: "not JSON", record: "{", code: -103 }
        ];
    }

    function test_nothingSent(data) {
        verify(!send(data.record, null));
        compare(failedSpy.signalArguments[0][0].code, data.code);
        compare(standIn.requests("/applyEdits").length, 0);
    }

    // A bare name that is a link leading out of the attachments folder (made
    // by the test's command line) is refused too.
    function test_attachmentLinkOutside() {
        verify(attachments.fileInfo("link.jpg").isSymLink);
        var record = treeRecord();
        record[1].attachments[1] = ["link.jpg"];
        verify(!send(record, null));
        compare(failedSpy.signalArguments[0][0].code, -102);
        compare(standIn.requests("/applyEdits").length, 0);
    }

    // Every way a send can break half-way: the second send with the kept
    // state completes the record, and the service holds each row and file
    // once.
    function test_retry_data() {
        return [
            { tag: "applyEdits committed, reply lost", fail: { "kind": "applyEdits", "mode": "commitThenDrop" },
              applyEdits: 1, uploads: 4 },
            { tag: "applyEdits answered with HTTP 500", fail: { "kind": "applyEdits", "mode": "http500" },
              applyEdits: 2, uploads: 4 },
            { tag: "second of four files refused", fail: { "kind": "addAttachment", "mode": "refuse", "skip": 1 },
              code: 1016, applyEdits: 1, uploads: 5 },
            // The HTTP layer sends a request again by itself when the
            // connection closes early: the drop holds for a few calls.
            { tag: "connection dropped mid-upload",
              fail: { "kind": "addAttachment", "mode": "drop", "skip": 2, "times": 5 }, applyEdits: 1 },
            { tag: "file stored, reply lost", fail: { "kind": "addAttachment", "mode": "commitThenDrop", "skip": 1 },
              applyEdits: 1, uploads: 4 },
            { tag: "slow answer", fail: { "kind": "applyEdits", "mode": "slow", "delay": 2 }, timeout: 700,
              applyEdits: 1, uploads: 4 }
        ];
    }

    function test_retry(data) {
        if (data.timeout)
            service.requestTimeout = data.timeout;
        featureServices({ "fail": data.fail });
        verify(!send(treeRecord(), null));
        if (data.code)
            compare(failedSpy.signalArguments[0][0].code, data.code);
        // A slow answer still commits after the client gave up: the next
        // run starts later.
        if (data.fail.mode === "slow")
            tryVerify(function () {
                return featureServices().features.length === 3;
            }, 10000);
        service.requestTimeout = 60000;
        featureServices({ "disarm": true });
        var state = JSON.parse(JSON.stringify(lastState()));
        verify(send(treeRecord(), state));
        var stored = verifyTreeStored();
        compare(addedSpy.signalArguments[0][0].objectId, stored.features[0].objectId);
        compare(stored.calls.applyEdits, data.applyEdits);
        if (data.uploads)
            compare(stored.calls.addAttachment, data.uploads);
    }

    // A send state that cannot be stored (a full disk) fails the record at
    // once with the reason, before the request it would have kept: the
    // edits with their global ids, the attempt, the reply, the upload flag,
    // a file's id. Sent again with what was stored, the record completes
    // and the service holds each row and file once.
    function test_stateNotStored_data() {
        return [
            { tag: "edits", failAt: 1, applyEdits: 0, uploads: 0 },
            { tag: "attempt", failAt: 2, applyEdits: 0, uploads: 0 },
            { tag: "reply", failAt: 3, applyEdits: 1, uploads: 0 },
            { tag: "upload flag", failAt: 4, applyEdits: 1, uploads: 0 },
            { tag: "second file's id", failAt: 6, applyEdits: 1, uploads: 2 }
        ];
    }

    function test_stateNotStored(data) {
        var stores = 0;
        var stored = null;
        service.storeState = function (state) {
            stores++;
            if (stores === data.failAt)
                throw new Error("database or disk is full");
            stored = JSON.parse(JSON.stringify(state));
        };
        verify(!send(treeRecord(), null));
        var error = failedSpy.signalArguments[0][0];
        compare(error.code, -109);
        verify(error.description.indexOf("database or disk is full") >= 0, error.description);
        var calls = featureServices().calls;
        compare(calls.applyEdits || 0, data.applyEdits);
        compare(calls.addAttachment || 0, data.uploads);

        service.storeState = null;
        verify(send(treeRecord(), stored));
        verifyTreeStored();
    }

    // A record whose files were uploaded by an earlier send that could not
    // keep that it tried them: sent again, it asks the service for the files
    // its rows hold and uploads none twice.
    function test_resendAsksForFiles() {
        verify(send(treeRecord(), null));
        var state = JSON.parse(JSON.stringify(lastState()));
        state.uploadsTried = false;
        state.attachments = {};
        standIn.clear();
        verify(send(treeRecord(), state));
        verifyTreeStored();
        compare(standIn.requests("/addAttachment").length, 0);
        verify(standIn.requests("/queryAttachments").length > 0);
    }

    // Without client global ids a record whose rows were confirmed is not
    // sent again: only its files are.
    function test_retryWithoutGlobalIds() {
        service.featureServiceUrl = plainUrl;
        tryCompare(readySpy, "count", 2, 10000);
        var record = { "attributes": { "name": "p" }, "attachments": ["a.jpg", "b.jpg"] };
        featureServices({ "fail": { "kind": "addAttachment", "mode": "http500", "skip": 1 } });
        verify(!send(record, null));
        verify(send(record, JSON.parse(JSON.stringify(lastState()))));
        var stored = featureServices();
        compare(stored.features.length, 1);
        compare(stored.attachments.map(function (a) {
            return a.name;
        }), ["a.jpg", "b.jpg"]);
        compare(standIn.requests("/applyEdits").length, 1);
        compare(standIn.form(standIn.lastRequest("/applyEdits")).useGlobalIds, "false");
    }

    // A hostile or broken service: ids in its applyEdits reply are data,
    // never parts of an address. A success without a usable object id fails
    // the record, nothing further is sent for it and nothing is confirmed.
    function test_repliedIdsAreData_data() {
        var guid = "{8E1A1C2B-0000-4000-8000-00000000BB01}";
        return [
            { tag: "success without object id", result: { "success": true }, code: -107 },
            { tag: "object id as a path", result: { "objectId": "0/../../1/deleteFeatures", "success": true }, code: -107 },
            { tag: "object id as text", result: { "objectId": "7", "success": true }, code: -107 },
            { tag: "fractional object id", result: { "objectId": 1.5, "success": true }, code: -107 },
            { tag: "negative object id", result: { "objectId": -3, "success": true }, code: -107 },
            { tag: "global id not a GUID", result: { "objectId": 5, "globalId": "x/../y", "success": true }, code: -108 },
            { tag: "global id without braces", result: { "objectId": 5, "globalId": guid.slice(1, -1), "success": true },
              code: -108 }
        ];
    }

    // A route of the stand-in that answers applyEdits on "Plain" for the
    // record with this name only.
    function routeApplyEdits(name, reply) {
        var edits = JSON.stringify([{ "id": 0, "adds": [{ "attributes": { "name": name } }] }]);
        standIn.addRoute({ "method": "POST", "path": "/server/rest/services/Plain/FeatureServer/applyEdits",
                           "form": { "edits": edits }, "json": reply });
    }

    function test_repliedIdsAreData(data) {
        service.featureServiceUrl = plainUrl;
        tryCompare(readySpy, "count", 2, 10000);
        var name = "hostile " + data.tag;
        routeApplyEdits(name, [{ "id": 0, "addResults": [data.result] }]);
        var record = { "attributes": { "name": name }, "attachments": ["a.jpg"] };
        verify(!send(record, null));
        var errors = failedSpy.signalArguments[0][0];
        compare(errors.length, 1);
        compare(errors[0].code, data.code);
        verify(errors[0].description.length > 0);
        compare(Object.keys(lastState().added).length, 0);
        compare(standIn.requests("/addAttachment").length, 0);
        compare(standIn.requests("undefined").length, 0);
    }

    // An attachment reply of another kind, and ids kept by an older version
    // that are no ids: the upload fails, and no address is made of them.
    function test_attachmentIdsAreData() {
        service.featureServiceUrl = plainUrl;
        tryCompare(readySpy, "count", 2, 10000);
        standIn.addRoute({ "method": "POST", "path": "/server/rest/services/Plain/FeatureServer/0/4242/addAttachment",
                           "json": { "addAttachmentResult": { "objectId": "../x", "success": true } } });
        var state = { "edits": [{ "id": 0, "adds": [{ "attributes": { "name": "p" } }], "attachments": [["a.jpg"]] }],
                      "added": { "0/0": { "objectId": 4242 } }, "attachments": {}, "attempts": 1,
                      "uploadsTried": false };
        verify(!send(null, JSON.parse(JSON.stringify(state))));
        compare(failedSpy.signalArguments[0][0].code, -106);
        compare(Object.keys(lastState().attachments).length, 0);

        standIn.clear();
        state.added["0/0"].objectId = "undefined";
        verify(!send(null, state));
        compare(failedSpy.signalArguments[0][0].code, -107);
        compare(standIn.requests("/addAttachment").length, 0);
    }

    // The reply is logged once, and at most a few KB of it.
    function test_replyLoggedBounded() {
        service.featureServiceUrl = plainUrl;
        tryCompare(readySpy, "count", 2, 10000);
        var marker = new Array(20001).join("q");
        routeApplyEdits("logged", [{ "id": 0, "addResults": [{ "objectId": 9, "success": true, "note": marker }] }]);
        TestLog.clear();
        verify(send({ "attributes": { "name": "logged" } }, null));
        verify(!TestLog.contains(marker.slice(0, 5000)));
        compare(TestLog.count("qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"), 1);
    }

    function test_noAttachments() {
        verify(send([{ "id": 3, "adds": [{ "attributes": { "text": "t" } }] }], null));
        compare(addedSpy.signalArguments[0][0].success, true);
        compare(standIn.requests("/addAttachment").length, 0);
    }

    // The token goes only to the portal's host and port: a service named by
    // another host is called without it, and its refusal is the error.
    function test_tokenOnlyToPortal() {
        var port = /:(\d+)$/.exec(standIn.url)[1];
        standIn.clear();
        var object = create({ "portal": portal, "objectCache": {} });
        object.featureServiceUrl = "http://localhost:" + port + "/server/rest/services/Trees/FeatureServer";
        tryCompare(failedSpy, "count", 1, 10000);
        compare(failedSpy.signalArguments[0][0].code, 499);
        verify(standIn.form(standIn.lastRequest("/FeatureServer")).token === undefined);
        object.featureServiceUrl = "http://localhost:" + port + "/server/rest/services/Open/FeatureServer";
        tryCompare(readySpy, "count", 1, 10000);
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    QtObject {
        id: portal

        property url portalUrl: standIn.url
        property url owningSystemUrl: portalUrl
        property string token
        property var user: null
        property string userAgent: "Tallyform tests"
        property bool ignoreSslErrors: false
    }

    Component {
        id: serviceComponent

        XFormFeatureService {}
    }

    SignalSpy {
        id: readySpy

        signalName: "serviceReady"
    }

    SignalSpy {
        id: addedSpy

        signalName: "added"
    }

    SignalSpy {
        id: failedSpy

        signalName: "failed"
    }

    SignalSpy {
        id: stateSpy

        signalName: "sendStateChanged"
    }
}
