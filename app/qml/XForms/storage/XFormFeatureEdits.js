.pragma library
.import "../model/XFormTypes.js" as Types
.import "XFormFeatureServiceInfo.js" as ServiceInfo

// A record's feature edits translated to a feature service's schema, on plain
// data and without network: table references to layer ids, relationship
// references to key fields, client global ids, geometry the layer takes.
//
// service: { info: the service description, layers: layer descriptions by
// id, useGlobalIds: bool, newGuid: function returning a braced GUID text }.
// Errors are { code, description } values; a translated list translates to
// itself again, so a record kept after its first translation is sent with
// the same global ids.

function error(code, description) {
    return { "code": code, "description": description };
}

// The record's feature edits as an edit list: a list is one already, anything
// else is a single feature that goes to layer 0 with its attachments.
function toEditList(data) {
    if (Array.isArray(data))
        return data;
    var feature = data || {};
    var attachments = feature.attachments;
    delete feature.attachments;
    return [{ "id": 0, "adds": [feature], "attachments": [attachments] }];
}

// The tolerant lookup of a relationship by table name: exact, then without
// regard to case, then the only relationship of that direction. A layer
// with several gives nothing rather than a guess that would tie a row to
// the wrong parent.
function findProperty(object, name, purpose) {
    if (!object || typeof object !== "object") {
        console.error("findProperty", purpose, "Invalid object parameter");
        return undefined;
    }
    if (typeof name !== "string") {
        console.error("findProperty", purpose, "Invalid name parameter");
        return undefined;
    }
    var keys = Object.keys(object);
    if (keys.indexOf(name) >= 0)
        return object[name];
    var lower = name.toLowerCase();
    for (var i = 0; i < keys.length; i++) {
        if (keys[i].toLowerCase() === lower)
            return object[keys[i]];
    }
    if (keys.length === 1) {
        console.warn("No match for relationship to:", name, "default to:", keys[0]);
        return object[keys[0]];
    }
    return undefined;
}

function checkGeometries(layerInfo, features) {
    if (!Array.isArray(features))
        return;
    features.forEach(function (feature) {
        if (!feature || !feature.geometry || typeof feature.geometry !== "object")
            return;
        if (layerInfo.hasZ !== true)
            delete feature.geometry.z;
        if (layerInfo.hasM !== true)
            delete feature.geometry.m;
    });
}

function removeGeometries(features) {
    if (!Array.isArray(features))
        return;
    features.forEach(function (feature) {
        if (feature)
            delete feature.geometry;
    });
}

// Moves one relationship reference ("<parent" or ">child") to the key field
// it stands for. An ordinary field passes; a reference without a usable
// relationship is an error.
function resolveKeyField(layerInfo, attributes, key) {
    var direction = key.charAt(0);
    if (direction !== "<" && direction !== ">")
        return undefined;
    var tableName = key.substring(1);
    var purpose = direction === ">" ? "Parent to child relationship" : "Child to parent relationship";
    var map = direction === ">" ? layerInfo.childRelationships : layerInfo.parentRelationships;
    var relationship = findProperty(map || {}, tableName, purpose);
    if (!relationship)
        return error(-200, "%1 not found for '%2' in '%3'".arg(purpose).arg(tableName).arg(layerInfo.name));
    // The reference links the row to its parent: a value already held under
    // the key field (a translation done before) is the same link.
    if (Types.isEmpty(attributes[relationship.keyField]))
        attributes[relationship.keyField] = attributes[key];
    delete attributes[key];
    return undefined;
}

function resolveAttributes(service, layerInfo, attributes) {
    var keys = Object.keys(attributes);
    for (var i = 0; i < keys.length; i++) {
        var failure = resolveKeyField(layerInfo, attributes, keys[i]);
        if (failure)
            return failure;
    }
    if (service.useGlobalIds) {
        ServiceInfo.globalIdFields(layerInfo).forEach(function (field) {
            if (Types.isEmpty(attributes[field.name]))
                attributes[field.name] = service.newGuid();
        });
    }
    return undefined;
}

function resolveFieldReferences(service, layerInfo, features) {
    if (!Array.isArray(features))
        return undefined;
    for (var i = 0; i < features.length; i++) {
        var feature = features[i];
        if (!feature)
            continue;
        if (!feature.attributes || typeof feature.attributes !== "object")
            feature.attributes = {};
        var failure = resolveAttributes(service, layerInfo, feature.attributes);
        if (failure)
            return failure;
    }
    return undefined;
}

// A root table ("%name") that the service does not know goes to layer 0,
// but only on a service with one layer: with several, a guess could put the
// record into the wrong layer.
function resolveTableName(service, entry, reference) {
    var name = reference.substring(1);
    var layerInfo = ServiceInfo.findLayer(service.info, service.layers, name, false);
    if (!layerInfo && reference.charAt(0) === "%") {
        var layers = service.info && Array.isArray(service.info.layers) ? service.info.layers : [];
        var layerZero = layers.length === 1 ? ServiceInfo.findLayer(service.info, service.layers, 0, true) : null;
        if (layerZero) {
            console.warn("No match for layer:", name, "default to layer 0:", layerZero.name);
            layerInfo = layerZero;
        }
    }
    if (!layerInfo)
        return { "error": error(-100, "No match for layer: %1".arg(name)) };
    return { "layerInfo": layerInfo };
}

function resolveEntry(service, entry) {
    var reference = String(entry.id);
    var first = reference.charAt(0);
    var layerInfo;
    if (first === "%" || first === "$") {
        var found = resolveTableName(service, entry, reference);
        if (found.error)
            return found.error;
        layerInfo = found.layerInfo;
    } else {
        var id = reference.trim() === "" ? NaN : Number(reference);
        layerInfo = ServiceInfo.findLayer(service.info, service.layers, id, true);
        if (!layerInfo)
            return error(-101, "No match for layer id: %1".arg(isNaN(id) ? reference : id));
    }
    entry.id = layerInfo.id;

    if (layerInfo.type === "Feature Layer") {
        checkGeometries(layerInfo, entry.adds);
        checkGeometries(layerInfo, entry.updates);
    } else if (layerInfo.type === "Table") {
        removeGeometries(entry.adds);
        removeGeometries(entry.updates);
    }
    return resolveFieldReferences(service, layerInfo, entry.adds)
            || resolveFieldReferences(service, layerInfo, entry.updates);
}

// Translates the edit list in place; the first error ends it and is returned.
function resolveLayerReferences(service, edits) {
    for (var i = 0; i < edits.length; i++) {
        var failure = resolveEntry(service, edits[i]);
        if (failure)
            return failure;
    }
    return undefined;
}

// An attachment is named by its bare file name inside the attachments
// folder: anything that could lead elsewhere is refused before a byte goes out.
function isAttachmentName(name) {
    return typeof name === "string" && name !== "" && name !== "." && name.indexOf("/") < 0
            && name.indexOf("\\") < 0 && name.indexOf("..") < 0 && name.indexOf("\u0000") < 0;
}

function attachmentFileName(attachment) {
    return typeof attachment === "string" ? attachment : (attachment ? attachment.fileName : undefined);
}

// The first attachment entry of the list whose file name is not a bare name
// in the attachments folder, as an error; nothing when all are.
function checkAttachmentNames(edits) {
    for (var e = 0; e < edits.length; e++) {
        var lists = Array.isArray(edits[e].attachments) ? edits[e].attachments : [];
        for (var a = 0; a < lists.length; a++) {
            var list = Array.isArray(lists[a]) ? lists[a] : [];
            for (var k = 0; k < list.length; k++) {
                var name = attachmentFileName(list[k]);
                if (!isAttachmentName(name))
                    return error(-102, "Invalid attachment file name: %1".arg(JSON.stringify(name)));
            }
        }
    }
    return undefined;
}

// The edit list as applyEdits takes it: without attachments, and only the
// adds that wanted(entryIndex, addIndex) keeps; entries left without adds
// are dropped. positions[i] tells which (entry, add) the i-th add of the
// j-th sent entry is: positions[j][i] = [entryIndex, addIndex].
function editsToSend(edits, wanted) {
    var sent = [];
    var positions = [];
    edits.forEach(function (entry, e) {
        var adds = [];
        var places = [];
        (Array.isArray(entry.adds) ? entry.adds : []).forEach(function (feature, a) {
            if (wanted(e, a)) {
                adds.push(feature);
                places.push([e, a]);
            }
        });
        if (adds.length === 0 && !(Array.isArray(entry.updates) && entry.updates.length > 0))
            return;
        var copy = {};
        Object.keys(entry).forEach(function (key) {
            if (key !== "attachments")
                copy[key] = entry[key];
        });
        copy.adds = adds;
        sent.push(copy);
        positions.push(places);
    });
    return { "edits": sent, "positions": positions };
}
