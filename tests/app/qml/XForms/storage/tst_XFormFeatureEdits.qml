import QtQuick 2.9
import QtTest 1.2
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/storage/XFormFeatureServiceInfo.js" as ServiceInfo
import "../../../../../app/qml/XForms/storage/XFormFeatureEdits.js" as Edits
import "../../../../../app/qml/XForms/storage/XFormFeatureSendState.js" as SendState

// The record sender's translation steps on plain data, without network: a
// service of a tree layer (id 0) and an inspection table (id 2) linked by a
// one-to-many relationship whose parent key is the global id.
TestCase {
    id: testCase

    name: "XFormFeatureEdits"

    function field(name, type) {
        return { "name": name, "type": type || "vexaFieldTypeString" };
    }

    function relationship(name, role, keyField, relatedTableId) {
        return { "name": name, "cardinality": "vexaRelCardinalityOneToMany", "role": role, "keyField": keyField,
                 "relatedTableId": relatedTableId };
    }

    function treesLayer() {
        return {
            "id": 0, "name": "trees", "type": "Feature Layer", "hasZ": true, "hasM": false,
            "drawingInfo": {}, "templates": [], "indexes": [],
            "fields": [field("objectid", "vexaFieldTypeOID"), field("globalid", "vexaFieldTypeGlobalID"),
                       { "name": "species", "type": "vexaFieldTypeString", "domain": { "codedValues": [] } }],
            "relationships": [relationship("trees_inspections", "vexaRelRoleOrigin", "globalid", 2)]
        };
    }

    function inspectionsTable() {
        return {
            "id": 2, "name": "inspections", "type": "Table",
            "fields": [field("objectid", "vexaFieldTypeOID"), field("globalid", "vexaFieldTypeGlobalID"),
                       field("tree_guid", "vexaFieldTypeGUID"), field("note")],
            "relationships": [relationship("trees_inspections", "vexaRelRoleDestination", "tree_guid", 0)]
        };
    }

    // A loaded service: descriptions processed and relationships found.
    function service(options) {
        options = options || {};
        var info = {
            "supportsApplyEditsWithGlobalIds": options.globalIds !== false,
            "layers": [{ "id": 0, "name": "trees" }].concat(options.extraLayers || []),
            "tables": [{ "id": 2, "name": "inspections" }]
        };
        var layers = [];
        [treesLayer(), inspectionsTable()].concat(options.extraInfos || []).forEach(function (layer) {
            layers[layer.id] = ServiceInfo.processLayerInfo(layer);
        });
        var parentIsGlobalId = ServiceInfo.updateRelationships(info, layers);
        var guids = 0;
        return {
            "info": info,
            "layers": layers,
            "useGlobalIds": options.useGlobalIds !== undefined ? options.useGlobalIds
                                                               : parentIsGlobalId || ServiceInfo.usesGlobalIds(info, layers),
            "newGuid": function () {
                guids++;
                return "{00000000-0000-0000-0000-00000000000" + guids + "}";
            }
        };
    }

    function test_processLayerInfo() {
        var layer = ServiceInfo.processLayerInfo(treesLayer());
        verify(!layer.hasOwnProperty("drawingInfo") && !layer.hasOwnProperty("templates")
               && !layer.hasOwnProperty("indexes"));
        verify(!layer.fields[2].hasOwnProperty("domain"));
        compare(layer.parentRelationships, {});
        compare(layer.childRelationships, {});
    }

    function test_findLayer_data() {
        return [
            { tag: "name", name: "inspections", searchIds: false, id: 2 },
            { tag: "name is exact", name: "Inspections", searchIds: false, id: null },
            { tag: "number", name: 2, searchIds: true, id: 2 },
            { tag: "text of a number", name: "2", searchIds: true, id: 2 },
            { tag: "missing id 1", name: 1, searchIds: true, id: null },
            { tag: "empty text", name: "", searchIds: true, id: null },
            { tag: "null", name: null, searchIds: true, id: null }
        ];
    }

    function test_findLayer(data) {
        var s = service();
        var found = ServiceInfo.findLayer(s.info, s.layers, data.name, data.searchIds);
        compare(found ? found.id : null, data.id);
    }

    function test_relationships_data() {
        return [
            { tag: "global id parent", globalIds: true, recorded: true, useGlobalIds: true },
            { tag: "without global id support", globalIds: false, recorded: false, useGlobalIds: false,
              log: "Feature service requires supportsApplyEditsWithGlobalIds" },
            { tag: "child key not a GUID", childKeyType: "vexaFieldTypeString", recorded: false,
              useGlobalIds: true, log: "Unsupported childKeyField type:" },
            { tag: "parent key missing", parentKey: "nothing", recorded: false, useGlobalIds: true,
              log: "Parent keyField not found:" }
        ];
    }

    function test_relationships(data) {
        TestLog.clear();
        var info = { "supportsApplyEditsWithGlobalIds": data.globalIds !== false,
                     "layers": [{ "id": 0, "name": "trees" }], "tables": [{ "id": 2, "name": "inspections" }] };
        var trees = ServiceInfo.processLayerInfo(treesLayer());
        var inspections = ServiceInfo.processLayerInfo(inspectionsTable());
        if (data.childKeyType)
            inspections.fields[2].type = data.childKeyType;
        if (data.parentKey)
            trees.relationships[0].keyField = data.parentKey;
        var layers = [];
        layers[0] = trees;
        layers[2] = inspections;
        var parentIsGlobalId = ServiceInfo.updateRelationships(info, layers);
        compare(Object.keys(inspections.parentRelationships), data.recorded ? ["trees"] : []);
        compare(Object.keys(trees.childRelationships), data.recorded ? ["inspections"] : []);
        compare(parentIsGlobalId || ServiceInfo.usesGlobalIds(info, layers), data.useGlobalIds);
        if (data.log)
            verify(TestLog.contains(data.log), data.log);
    }

    // A table with two qualifying relationships to different parents keeps
    // the first only.
    function test_firstParentOnly() {
        var other = { "id": 4, "name": "sites", "type": "Feature Layer", "fields": [field("globalid", "vexaFieldTypeGlobalID")],
                      "relationships": [relationship("sites_inspections", "vexaRelRoleOrigin", "globalid", 2)] };
        var inspections = inspectionsTable();
        inspections.relationships.push(relationship("sites_inspections", "vexaRelRoleDestination", "tree_guid", 4));
        var info = { "supportsApplyEditsWithGlobalIds": true, "layers": [{ "id": 0, "name": "trees" },
                     { "id": 4, "name": "sites" }], "tables": [{ "id": 2, "name": "inspections" }] };
        var layers = [];
        [treesLayer(), inspections, other].forEach(function (layer) {
            layers[layer.id] = ServiceInfo.processLayerInfo(layer);
        });
        ServiceInfo.updateRelationships(info, layers);
        compare(Object.keys(layers[2].parentRelationships), ["trees"]);
        compare(Object.keys(layers[4].childRelationships), []);
    }

    // A service that takes client global ids uses them whenever a layer has a
    // global id field, relationships or not.
    function test_usesGlobalIds_data() {
        return [
            { tag: "supported with global id field", supported: true, type: "vexaFieldTypeGlobalID", expected: true },
            { tag: "not supported", supported: false, type: "vexaFieldTypeGlobalID", expected: false },
            { tag: "no global id field", supported: true, type: "vexaFieldTypeGUID", expected: false }
        ];
    }

    function test_usesGlobalIds(data) {
        var layers = [{ "id": 0, "name": "points", "fields": [field("gid", data.type)] }];
        compare(ServiceInfo.usesGlobalIds({ "supportsApplyEditsWithGlobalIds": data.supported }, layers), data.expected);
    }

    // Table references, geometry and key fields: the edit list before and
    // after translation, or the error it gives.
    function test_translate_data() {
        var tree = { "attributes": { "species": "oak", ">inspections": "{AAAAAAAA-0000-0000-0000-000000000001}" },
                     "geometry": { "x": 1, "y": 2, "z": 3, "m": 4, "spatialReference": { "wkid": 4326 } } };
        var inspection = { "attributes": { "note": "n", "<trees": "{AAAAAAAA-0000-0000-0000-000000000001}" },
                           "geometry": { "x": 1, "y": 2 } };
        return [
            { tag: "root and repeat by name", options: { useGlobalIds: false },
              edits: [{ "id": "%trees", "adds": [tree] }, { "id": "$inspections", "adds": [inspection] }],
              expected: [{ "id": 0, "adds": [{ "attributes": { "species": "oak", "globalid": "{AAAAAAAA-0000-0000-0000-000000000001}" },
                                               "geometry": { "x": 1, "y": 2, "z": 3, "spatialReference": { "wkid": 4326 } } }] },
                         { "id": 2, "adds": [{ "attributes": { "note": "n", "tree_guid": "{AAAAAAAA-0000-0000-0000-000000000001}" } }] }] },
            { tag: "global ids filled", options: {},
              edits: [{ "id": 0, "adds": [{ "attributes": { "species": "ash" } }, { "attributes": { "globalid": "{KEPT}" } }] }],
              expected: [{ "id": 0, "adds": [{ "attributes": { "species": "ash", "globalid": "{00000000-0000-0000-0000-000000000001}" } },
                                              { "attributes": { "globalid": "{KEPT}" } }] }] },
            { tag: "no global ids without useGlobalIds", options: { useGlobalIds: false },
              edits: [{ "id": 0, "adds": [{ "attributes": { "species": "ash" }, "geometry": null }] }],
              expected: [{ "id": 0, "adds": [{ "attributes": { "species": "ash" }, "geometry": null }] }] },
            { tag: "text 2", options: { useGlobalIds: false }, edits: [{ "id": "2", "adds": [{ "attributes": {} }] }],
              expected: [{ "id": 2, "adds": [{ "attributes": {} }] }] },
            { tag: "number 2", options: { useGlobalIds: false }, edits: [{ "id": 2, "adds": [{ "attributes": {} }] }],
              expected: [{ "id": 2, "adds": [{ "attributes": {} }] }] },
            { tag: "repeat name unknown", options: {}, edits: [{ "id": "$nothing", "adds": [] }],
              error: { "code": -100, "description": "No match for layer: nothing" } },
            { tag: "root name unknown on one layer", options: { useGlobalIds: false },
              edits: [{ "id": "%form", "adds": [{ "attributes": { "species": "elm" } }] }],
              expected: [{ "id": 0, "adds": [{ "attributes": { "species": "elm" } }] }],
              log: "No match for layer: form default to layer 0: trees" },
            { tag: "root name unknown on two layers", options: { extraLayers: [{ "id": 1, "name": "sites" }] },
              edits: [{ "id": "%form", "adds": [] }], error: { "code": -100, "description": "No match for layer: form" } },
            { tag: "missing layer id", options: {}, edits: [{ "id": 1, "adds": [] }],
              error: { "code": -101, "description": "No match for layer id: 1" } },
            { tag: "no number", options: {}, edits: [{ "id": "x", "adds": [] }],
              error: { "code": -101, "description": "No match for layer id: x" } },
            { tag: "reference without relationship", options: {},
              edits: [{ "id": 0, "adds": [{ "attributes": { "<sites": "{X}" } }] }],
              error: { "code": -200, "description": "Child to parent relationship not found for 'sites' in 'trees'" } },
            { tag: "reference in another case", options: { useGlobalIds: false },
              edits: [{ "id": 2, "adds": [{ "attributes": { "<TREES": "{X}" } }] }],
              expected: [{ "id": 2, "adds": [{ "attributes": { "tree_guid": "{X}" } }] }] },
            { tag: "only relationship of its direction", options: { useGlobalIds: false },
              edits: [{ "id": 0, "adds": [{ "attributes": { ">visits": "{Y}" } }] }],
              expected: [{ "id": 0, "adds": [{ "attributes": { "globalid": "{Y}" } }] }] }
        ];
    }

    function test_translate(data) {
        TestLog.clear();
        var s = service(data.options);
        var edits = JSON.parse(JSON.stringify(data.edits));
        var failure = Edits.resolveLayerReferences(s, edits);
        if (data.error) {
            compare(failure, data.error);
            return;
        }
        compare(failure, undefined);
        compare(JSON.stringify(edits), JSON.stringify(data.expected));
        if (data.log)
            verify(TestLog.contains(data.log), data.log);
        // A kept translation translates to itself: a record sent again
        // carries the same ids.
        var again = JSON.parse(JSON.stringify(edits));
        compare(Edits.resolveLayerReferences(s, again), undefined);
        compare(JSON.stringify(again), JSON.stringify(edits));
    }

    // With two relationships of a direction and a name matching neither,
    // there is no guess.
    function test_findPropertyAmbiguous() {
        compare(Edits.findProperty({ "a": 1, "b": 2 }, "c", "test"), undefined);
        compare(Edits.findProperty({ "a": 1 }, "c", "test"), 1);
        compare(Edits.findProperty({ "Ab": 1, "ab": 2 }, "ab", "test"), 2);
        compare(Edits.findProperty(null, "c", "test"), undefined);
        compare(Edits.findProperty({ "a": 1 }, 3, "test"), undefined);
    }

    function test_singleFeature() {
        var edits = Edits.toEditList({ "attributes": { "name": "x" }, "attachments": ["a.jpg"] });
        compare(edits, [{ "id": 0, "adds": [{ "attributes": { "name": "x" } }], "attachments": [["a.jpg"]] }]);
    }

    function test_attachmentNames_data() {
        return [
            { tag: "bare", name: "photo.jpg", valid: true },
            { tag: "object entry", entry: { "fieldName": "photo", "fileName": "p 1.jpg" }, valid: true },
            { tag: "slash", name: "../x.jpg", valid: false },
            { tag: "sub-folder", name: "a/b.jpg", valid: false },
            { tag: "backslash", name: "a\\b.jpg", valid: false },
            { tag: "dots", name: "..", valid: false },
            { tag: "empty", name: "", valid: false },
            { tag: "not text", entry: { "fieldName": "photo" }, valid: false }
        ];
    }

    function test_attachmentNames(data) {
        var entry = data.entry || data.name;
        var failure = Edits.checkAttachmentNames([{ "id": 0, "adds": [{}], "attachments": [[entry]] }]);
        compare(failure === undefined, data.valid);
        if (!data.valid)
            compare(failure.code, -102);
    }

    // The sent list leaves out confirmed rows and the attachments, and tells
    // which row each add is.
    function test_editsToSend() {
        var edits = [{ "id": 0, "adds": [{ "attributes": { "a": 1 } }], "attachments": [["x.jpg"]] },
                     { "id": 2, "adds": [{ "attributes": { "b": 1 } }, { "attributes": { "b": 2 } }] }];
        var sent = Edits.editsToSend(edits, function (e, a) {
            return !(e === 0 || (e === 1 && a === 0));
        });
        compare(sent.edits, [{ "id": 2, "adds": [{ "attributes": { "b": 2 } }] }]);
        compare(sent.positions, [[[1, 1]]]);
        compare(edits[0].attachments, [["x.jpg"]]);
    }

    function recordState() {
        var state = SendState.newState();
        state.edits = [
            { "id": 0, "adds": [{ "attributes": { "globalid": "{11111111-1111-1111-1111-111111111111}" } }],
              "attachments": [[{ "fieldName": "photo1", "fileName": "a.jpg" }, { "fieldName": "photo2", "fileName": "b.jpg" }]] },
            { "id": 2, "adds": [{ "attributes": { "globalid": "{22222222-2222-2222-2222-222222222222}" } },
                                { "attributes": { "globalid": "{33333333-3333-3333-3333-333333333333}" } }],
              "attachments": [["c.jpg"], ["d.jpg"]] }
        ];
        return state;
    }

    function reply(errorAt) {
        var second = { "success": true, "objectId": 12, "globalId": "{33333333-3333-3333-3333-333333333333}" };
        if (errorAt)
            second = { "success": false, "error": { "code": 1000, "description": "refused" } };
        return [{ "id": 0, "addResults": [{ "success": true, "objectId": 10, "globalId": "{11111111-1111-1111-1111-111111111111}" }] },
                { "id": 2, "addResults": [{ "success": true, "objectId": 11, "globalId": "{22222222-2222-2222-2222-222222222222}" }, second] }];
    }

    // Files follow the edit list, its rows and their entries, each to its
    // layer and object id; object entries carry their question's name.
    function test_uploadList() {
        var state = recordState();
        var sent = Edits.editsToSend(state.edits, function () {
            return true;
        });
        compare(SendState.recordResults(state, sent.positions, reply(false)), []);
        verify(SendState.allConfirmed(state));
        compare(SendState.rootResult(state), { "objectId": 10, "globalId": "{11111111-1111-1111-1111-111111111111}", "success": true });
        var list = SendState.uploadList(state);
        compare(list.map(function (u) {
            return [u.fileName, u.id, u.objectId, u.fieldName];
        }), [["a.jpg", 0, 10, "photo1"], ["b.jpg", 0, 10, "photo2"], ["c.jpg", 2, 11, undefined], ["d.jpg", 2, 12, undefined]]);
        state.attachments[list[0].key] = 5;
        compare(SendState.uploadList(state).length, 3);
    }

    // A refused add: its error with the table's id, and no row confirmed,
    // since the service rolled the record back.
    function test_refusedAdd() {
        var state = recordState();
        var sent = Edits.editsToSend(state.edits, function () {
            return true;
        });
        var errors = SendState.recordResults(state, sent.positions, reply(true));
        compare(errors, [{ "code": 1000, "description": "refused", "tableId": 2 }]);
        compare(state.added, {});
        compare(SendState.uploadList(state), []);
    }

    // Before a send again: the rows with global ids are looked up by layer,
    // and those found are confirmed with the service's object ids.
    function test_lookups() {
        var s = service();
        var state = recordState();
        state.added["1/1"] = { "objectId": 12, "globalId": "{33333333-3333-3333-3333-333333333333}" };
        var lookups = SendState.globalIdLookups(state, s.layers);
        compare(lookups.length, 2);
        compare(SendState.whereClause(lookups[0]), "globalid IN ('{11111111-1111-1111-1111-111111111111}')");
        compare(SendState.whereClause(lookups[1]), "globalid IN ('{22222222-2222-2222-2222-222222222222}')");
        var found = SendState.recordQuery(state, lookups[0], {
            "objectIdFieldName": "objectid", "globalIdFieldName": "globalid",
            "features": [{ "attributes": { "objectid": 40, "globalid": "{11111111-1111-1111-1111-111111111111}".toLowerCase() } }]
        });
        compare(found, { "found": 1, "error": undefined });
        compare(state.added["0/0"].objectId, 40);
        compare(SendState.recordQuery(state, lookups[1], { "features": [] }).found, 0);
        // A row whose object id is no integer confirms nothing: it is an error.
        var hostile = SendState.recordQuery(state, lookups[1], {
            "objectIdFieldName": "objectid", "globalIdFieldName": "globalid",
            "features": [{ "attributes": { "objectid": "41/../x", "globalid": "{22222222-2222-2222-2222-222222222222}" } }]
        });
        compare(hostile.found, 0);
        compare(hostile.error.code, -107);
        verify(!state.added.hasOwnProperty("1/0"));
        verify(!SendState.allConfirmed(state));
        // A value that is not a GUID never reaches a where clause.
        state.edits[1].adds[0].attributes.globalid = "x') OR (1=1";
        compare(SendState.globalIdLookups(state, s.layers).length, 0);
    }

    // Files an interrupted send stored after all are matched by row, name
    // and size.
    function test_attachmentQuery() {
        var state = recordState();
        state.added = { "0/0": { "objectId": 10 }, "1/0": { "objectId": 11 }, "1/1": { "objectId": 12 } };
        var uploads = SendState.uploadList(state);
        uploads[0].size = 3;
        uploads[1].size = 4;
        compare(SendState.attachmentLookups(uploads), [{ "layerId": 0, "objectIds": [10] },
                                                       { "layerId": 2, "objectIds": [11, 12] }]);
        SendState.recordAttachmentQuery(state, uploads, { "attachmentGroups": [
            { "parentObjectId": 10, "attachmentInfos": [{ "id": 7, "name": "a.jpg", "size": 3 },
                                                         { "id": 8, "name": "b.jpg", "size": 2 }] }] });
        compare(state.attachments, { "0/0/0": 7 });
    }

    function test_normalizedState() {
        var state = SendState.normalized({ "edits": [], "attempts": "2" });
        compare(state.added, {});
        compare(state.attachments, {});
        compare(state.attempts, 2);
        compare(SendState.normalized(null).edits, null);
    }
}
