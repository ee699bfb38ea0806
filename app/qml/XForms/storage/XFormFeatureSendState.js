.pragma library
.import "XFormFeatureServiceInfo.js" as ServiceInfo

// What a record's sending has achieved so far, kept with the record so a send
// that is tried again never stores a row or a file twice. A send state is a
// plain object:
//   edits        the translated edit list, attachments included, global ids
//                made once (set before the first request)
//   added        { "<entry>/<add>": { objectId, globalId } } rows the service
//                confirmed, by their place in edits
//   attachments  { "<entry>/<add>/<file>": attachment id } files it confirmed
//   attempts     applyEdits requests sent for the record
//   uploadsTried true once an upload went out

function newState() {
    return { "edits": null, "added": {}, "attachments": {}, "attempts": 0, "uploadsTried": false };
}

// A state read back from a record, with what is missing filled in.
function normalized(state) {
    var out = state && typeof state === "object" ? state : newState();
    if (!out.added || typeof out.added !== "object")
        out.added = {};
    if (!out.attachments || typeof out.attachments !== "object")
        out.attachments = {};
    out.attempts = Number(out.attempts) || 0;
    out.uploadsTried = out.uploadsTried === true;
    return out;
}

// Ids in a service's replies are data to keep and to put into addresses
// (/<layer>/<objectId>/addAttachment): only what the schema says they are
// is taken. Object and attachment ids are integers, global ids braced GUIDs.
function isObjectId(value) {
    return typeof value === "number" && Number.isSafeInteger(value) && value >= 0;
}

var bracedGuidPattern = /^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}$/;

function isGlobalId(value) {
    return typeof value === "string" && bracedGuidPattern.test(value);
}

// The error of a reply row whose ids are not what the schema says (a
// missing object id included); nothing when they are. A global id may be
// absent, on a layer without one.
function invalidIds(objectId, globalId) {
    if (!isObjectId(objectId))
        return { "code": -107, "description": "The service replied with an invalid object id: %1"
                 .arg(String(JSON.stringify(objectId)).slice(0, 64)) };
    if (globalId !== undefined && globalId !== null && !isGlobalId(globalId))
        return { "code": -108, "description": "The service replied with an invalid global id: %1"
                 .arg(String(JSON.stringify(globalId)).slice(0, 64)) };
    return undefined;
}

function featureKey(e, a) {
    return e + "/" + a;
}

function adds(entry) {
    return Array.isArray(entry.adds) ? entry.adds : [];
}

function isConfirmed(state, e, a) {
    return state.added.hasOwnProperty(featureKey(e, a));
}

function allConfirmed(state) {
    return state.edits.every(function (entry, e) {
        return adds(entry).every(function (feature, a) {
            return isConfirmed(state, e, a);
        });
    });
}

// The root table's add result, as the service gave it or as a query found
// it: the last confirmed add of the entries on the first entry's layer.
function rootResult(state) {
    var root = null;
    var rootId = state.edits.length > 0 ? state.edits[0].id : undefined;
    state.edits.forEach(function (entry, e) {
        if (entry.id !== rootId)
            return;
        adds(entry).forEach(function (feature, a) {
            var added = state.added[featureKey(e, a)];
            if (added)
                root = { "objectId": added.objectId, "globalId": added.globalId, "success": true };
        });
    });
    return root;
}

// Reads an applyEdits reply to the sent list (positions as made by
// XFormFeatureEdits.editsToSend): the errors of refused adds come back, each
// with its table's id, and so does a success whose ids are not what the
// schema says (a success without an object id confirms nothing); without
// errors the adds go into the state as confirmed. With an error nothing is
// confirmed, as the request asks the service to roll the whole record back.
function recordResults(state, positions, results) {
    var errors = [];
    var confirmed = {};
    (Array.isArray(results) ? results : []).forEach(function (tableResult, j) {
        var places = positions[j] || [];
        if (!tableResult || typeof tableResult !== "object")
            return;
        (Array.isArray(tableResult.addResults) ? tableResult.addResults : []).forEach(function (addResult, i) {
            if (!addResult || typeof addResult !== "object")
                return;
            var failure;
            if (addResult.error) {
                failure = JSON.parse(JSON.stringify(addResult.error));
                failure.tableId = tableResult.id;
                errors.push(failure);
            } else if (addResult.success === true && places[i]
                       && (failure = invalidIds(addResult.objectId, addResult.globalId))) {
                failure.tableId = tableResult.id;
                errors.push(failure);
            } else if (addResult.success === true && places[i]) {
                confirmed[featureKey(places[i][0], places[i][1])] = {
                    "objectId": addResult.objectId,
                    "globalId": addResult.globalId
                };
            }
        });
    });
    if (errors.length === 0) {
        Object.keys(confirmed).forEach(function (key) {
            state.added[key] = confirmed[key];
        });
    }
    return errors;
}

var guidPattern = /^\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}?$/;

function normalizedGuid(value) {
    return String(value).replace(/[{}]/g, "").toUpperCase();
}

// The unconfirmed adds that carry a global id, grouped by layer: what to ask
// the service about before the record is sent again.
function globalIdLookups(state, layerInfos) {
    var byLayer = {};
    var order = [];
    state.edits.forEach(function (entry, e) {
        var fields = ServiceInfo.globalIdFields(layerInfos[entry.id]);
        if (fields.length === 0)
            return;
        var field = fields[0].name;
        adds(entry).forEach(function (feature, a) {
            var value = feature && feature.attributes ? feature.attributes[field] : undefined;
            if (isConfirmed(state, e, a) || !guidPattern.test(String(value)))
                return;
            if (!byLayer.hasOwnProperty(entry.id)) {
                byLayer[entry.id] = { "layerId": entry.id, "field": field, "items": [] };
                order.push(entry.id);
            }
            byLayer[entry.id].items.push({ "entry": e, "add": a, "globalId": String(value) });
        });
    });
    return order.map(function (id) {
        return byLayer[id];
    });
}

// The where clause of a lookup; the ids are checked GUID texts.
function whereClause(lookup) {
    return lookup.field + " IN (" + lookup.items.map(function (item) {
        return "'" + item.globalId + "'";
    }).join(",") + ")";
}

// Marks as confirmed the adds of the lookup that the query reply lists:
// { found: their count, error: the first row found with ids that are not
// what the schema says, which confirms nothing }.
function recordQuery(state, lookup, reply) {
    var features = reply && Array.isArray(reply.features) ? reply.features : [];
    var objectIdField = reply && reply.objectIdFieldName;
    var found = 0;
    var failure;
    lookup.items.forEach(function (item) {
        for (var i = 0; i < features.length && !failure; i++) {
            var attributes = features[i] && features[i].attributes || {};
            var globalId = attributes[reply.globalIdFieldName || lookup.field];
            if (globalId !== undefined && normalizedGuid(globalId) === normalizedGuid(item.globalId)) {
                failure = invalidIds(attributes[objectIdField], globalId);
                if (failure)
                    return;
                state.added[featureKey(item.entry, item.add)] = {
                    "objectId": attributes[objectIdField],
                    "globalId": globalId
                };
                found++;
                return;
            }
        }
    });
    return { "found": found, "error": failure };
}

// The files still to upload, in the order of the edit list, its adds and
// their attachment entries, each tied to the object id its row was given.
// Rows the service has not confirmed contribute nothing.
function uploadList(state) {
    var list = [];
    state.edits.forEach(function (entry, e) {
        var lists = Array.isArray(entry.attachments) ? entry.attachments : [];
        adds(entry).forEach(function (feature, a) {
            var added = state.added[featureKey(e, a)];
            var files = lists[a];
            if (!added || !Array.isArray(files))
                return;
            files.forEach(function (attachment, k) {
                var key = featureKey(e, a) + "/" + k;
                if (state.attachments.hasOwnProperty(key))
                    return;
                var upload = { "key": key, "id": entry.id, "objectId": added.objectId };
                if (typeof attachment === "string") {
                    upload.fileName = attachment;
                } else {
                    upload.fileName = attachment.fileName;
                    if (attachment.fieldName)
                        upload.fieldName = attachment.fieldName;
                }
                list.push(upload);
            });
        });
    });
    return list;
}

// Files that an earlier, interrupted send stored after all: the service
// lists an attachment of the same name and size on the same row.
function recordAttachmentQuery(state, uploads, reply) {
    var groups = reply && Array.isArray(reply.attachmentGroups) ? reply.attachmentGroups : [];
    uploads.forEach(function (upload) {
        groups.forEach(function (group) {
            if (group.parentObjectId !== upload.objectId || state.attachments.hasOwnProperty(upload.key))
                return;
            (Array.isArray(group.attachmentInfos) ? group.attachmentInfos : []).forEach(function (info) {
                if (info && isObjectId(info.id) && info.name === upload.fileName && (upload.size === undefined || info.size === upload.size)
                        && !state.attachments.hasOwnProperty(upload.key))
                    state.attachments[upload.key] = info.id;
            });
        });
    });
}

// The uploads grouped by layer: { layerId: [objectIds] } in list order.
function attachmentLookups(uploads) {
    var byLayer = {};
    var order = [];
    uploads.forEach(function (upload) {
        if (!byLayer.hasOwnProperty(upload.id)) {
            byLayer[upload.id] = [];
            order.push(upload.id);
        }
        if (byLayer[upload.id].indexOf(upload.objectId) < 0)
            byLayer[upload.id].push(upload.objectId);
    });
    return order.map(function (id) {
        return { "layerId": id, "objectIds": byLayer[id] };
    });
}
