.pragma library

// What the record sender needs to know of a feature service, on plain data:
// its layer and table descriptions trimmed for the cache, lookups by name or
// id, and the one-to-many relationships that tie a child table to its parent.

var globalIdType = "vexaFieldTypeGlobalID";
var guidType = "vexaFieldTypeGUID";
var oneToMany = "vexaRelCardinalityOneToMany";
var originRole = "vexaRelRoleOrigin";
var destinationRole = "vexaRelRoleDestination";

// Drawing information, templates, indexes and field domains are large and
// unused here: they are dropped before the description is cached. The
// relationship maps start empty and are filled by updateRelationships.
function processLayerInfo(layerInfo) {
    delete layerInfo.drawingInfo;
    delete layerInfo.templates;
    delete layerInfo.indexes;
    (Array.isArray(layerInfo.fields) ? layerInfo.fields : []).forEach(function (field) {
        delete field.domain;
    });
    layerInfo.parentRelationships = {};
    layerInfo.childRelationships = {};
    return layerInfo;
}

// The service's "layers" entries, then its "tables" entries.
function entries(serviceInfo) {
    if (!serviceInfo)
        return [];
    var layers = Array.isArray(serviceInfo.layers) ? serviceInfo.layers : [];
    var tables = Array.isArray(serviceInfo.tables) ? serviceInfo.tables : [];
    return layers.concat(tables);
}

// The processed description of the first layer, then table, whose id equals
// name (loosely, so "1" finds 1) when searchIds is true, or whose name is
// exactly name otherwise; null when none does.
function findLayer(serviceInfo, layerInfos, name, searchIds) {
    var list = entries(serviceInfo);
    var id = name === null || name === undefined || String(name).trim() === "" ? NaN : Number(name);
    for (var i = 0; i < list.length; i++) {
        var entry = list[i];
        if (searchIds ? entry.id === id : entry.name === name)
            return layerInfos[entry.id] || null;
    }
    return null;
}

function findField(layerInfo, name) {
    var fields = layerInfo && Array.isArray(layerInfo.fields) ? layerInfo.fields : [];
    for (var i = 0; i < fields.length; i++) {
        if (fields[i].name === name)
            return fields[i];
    }
    return null;
}

function globalIdFields(layerInfo) {
    var fields = layerInfo && Array.isArray(layerInfo.fields) ? layerInfo.fields : [];
    return fields.filter(function (field) {
        return field.type === globalIdType;
    });
}

// Client-made global ids are sent whenever the service takes them and one of
// its layers has a global id field: a record that is sent again then carries
// the same ids, so the service can be asked which of its rows it already has.
function usesGlobalIds(serviceInfo, layerInfos) {
    if (!serviceInfo || serviceInfo.supportsApplyEditsWithGlobalIds !== true)
        return false;
    return layerInfos.some(function (layerInfo) {
        return !!layerInfo && globalIdFields(layerInfo).length > 0;
    });
}

function firstRelationship(layerInfo, accept) {
    var relationships = Array.isArray(layerInfo.relationships) ? layerInfo.relationships : [];
    for (var i = 0; i < relationships.length; i++) {
        if (accept(relationships[i]))
            return relationships[i];
    }
    return null;
}

// Links each child table to its parent: the child's first one-to-many
// destination relationship names the parent, whose origin relationship of
// the same name must exist; both key fields must be usable. A relationship
// that fails a check is logged and left out. Returns true when a parent's key
// field is a global id field.
function updateRelationships(serviceInfo, layerInfos) {
    var parentKeyIsGlobalId = false;
    layerInfos.forEach(function (child) {
        if (!child)
            return;
        console.log("Updating relationship for:", child.name);
        if (!child.relationships)
            return;
        var childRelationship = firstRelationship(child, function (relationship) {
            return relationship.cardinality === oneToMany && relationship.role === destinationRole;
        });
        if (!childRelationship)
            return;
        var childKeyField = findField(child, childRelationship.keyField);
        if (!childKeyField) {
            console.error("Child keyField not found:", childRelationship.keyField);
            return;
        }
        if (childKeyField.type !== guidType) {
            console.error("Unsupported childKeyField type:", childKeyField.type);
            return;
        }
        var parent = layerInfos[childRelationship.relatedTableId];
        if (!parent)
            return;
        var parentRelationship = firstRelationship(parent, function (relationship) {
            return relationship.name === childRelationship.name;
        });
        if (!parentRelationship || parentRelationship.cardinality !== oneToMany
                || parentRelationship.role !== originRole)
            return;
        var parentKeyField = findField(parent, parentRelationship.keyField);
        if (!parentKeyField) {
            console.error("Parent keyField not found:", parentRelationship.keyField);
            return;
        }
        if (parentKeyField.type !== guidType && parentKeyField.type !== globalIdType) {
            console.error("Unsupported parentKeyField type:", parentKeyField.type);
            return;
        }
        if (parentKeyField.type === globalIdType && serviceInfo.supportsApplyEditsWithGlobalIds !== true) {
            console.error("Feature service requires supportsApplyEditsWithGlobalIds for parent keyField type:",
                          parentKeyField.type);
            return;
        }
        console.log("child name:", child.name, "childRelationship:", JSON.stringify(childRelationship, undefined, 2));
        console.log("parent name:", parent.name, "parentRelationship:",
                    JSON.stringify(parentRelationship, undefined, 2));
        child.parentRelationships[parent.name] = childRelationship;
        parent.childRelationships[child.name] = parentRelationship;
        if (parentKeyField.type === globalIdType)
            parentKeyIsGlobalId = true;
    });
    return parentKeyIsGlobalId;
}
