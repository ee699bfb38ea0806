.pragma library
.import "../model/XFormTypes.js" as Types
.import "../model/XFormDates.js" as Dates
.import "../model/XFormRecord.js" as Record

// The record as the feature service takes it, on plain data: one row as a
// feature (typed, lower-cased attributes, attachments, point geometry) and
// the whole record as per-table feature edits.

var numericFieldTypes = [
    "vexaFieldTypeInteger", "vexaFieldTypeSmallInteger", "vexaFieldTypeSingle", "vexaFieldTypeDouble"
];

function isOrdinate(value) {
    return typeof value === "number" && isFinite(value);
}

// One row as a feature: lower-cased typed attributes, the attachment
// references and the point geometry (null when the row has no usable point:
// a feature service takes a feature without geometry, while a made-up point
// would put the record at 0°, 0°). A point without a spatial reference gets
// defaultWkid.
function toFeature(table, data, defaultWkid) {
    var attributes = JSON.parse(JSON.stringify(data || {})) || {};

    var point;
    if (table.geometryFieldName) {
        var geometry = attributes[table.geometryFieldName];
        if (geometry !== null && typeof geometry === "object" && isOrdinate(geometry.x) && isOrdinate(geometry.y)) {
            point = {
                "spatialReference": geometry.spatialReference,
                "x": geometry.x,
                "y": geometry.y,
                "z": geometry.z
            };
        }
        delete attributes[table.geometryFieldName];
    }

    Object.keys(attributes).forEach(function (name) {
        var field = table.fieldsRef[name];
        var value = attributes[name];
        if (!field) {
            delete attributes[name];
        } else if (Array.isArray(value)) {
            attributes[name] = value.join(",");
        } else {
            attributes[name] = featureValue(value, field);
        }
    });

    var feature = { "attributes": attributes };

    if (table.hasAttachments) {
        var attachments = [];
        table.fields.forEach(function (field) {
            if (!field.attachment) {
                return;
            }
            var fileName = attributes[field.name];
            if (fileName > "") {
                attachments.push({ "fieldName": field.name, "fileName": fileName });
            }
            delete attributes[field.name];
        });
        feature.attachments = attachments;
    }

    if (table.geometryFieldName > "") {
        if (point) {
            if (!point.spatialReference) {
                point.spatialReference = { "wkid": defaultWkid };
            }
            feature.geometry = point;
        } else {
            feature.geometry = null;
        }
    }

    Object.keys(attributes).forEach(function (name) {
        var lowerName = name.toLowerCase();
        if (lowerName !== name) {
            attributes[lowerName] = attributes[name];
            delete attributes[name];
        }
    });

    return feature;
}

// A value converted for its field. A blank or null answer of a numeric
// field is left out (never 0); a null date stays null.
function featureValue(value, field) {
    if (numericFieldTypes.indexOf(field.vexaFieldType) >= 0
            && (value === null || (typeof value === "string" && value.trim().length === 0))) {
        return undefined;
    }
    switch (field.type) {
    case "string":
        return featureValueString(value, field);
    case "date":
        return value === null ? null : featureValueDate(value, field);
    case "dateTime":
        return value === null ? null : featureValueDateTime(value, field);
    case "time":
        return value === null ? null : featureValueTime(value, field);
    default:
        return value;
    }
}

function featureValueString(value, field) {
    switch (field.vexaFieldType) {
    case "vexaFieldTypeGUID":
        return value > "" ? "{" + value + "}" : value;
    case "vexaFieldTypeInteger":
    case "vexaFieldTypeSmallInteger":
    case "vexaFieldTypeSingle":
    case "vexaFieldTypeDouble":
        return Types.toNumber(value);
    default:
        return value;
    }
}

function featureValueDate(value, field) {
    var date = Dates.dateValue(value);
    switch (field.vexaFieldType) {
    case "vexaFieldTypeString":
        switch (field.appearance) {
        case "week-number":
            return String(Dates.weekNumber(date));
        case "month-year":
            return Qt.formatDate(date, "yyyy-MM");
        case "year":
            return Qt.formatDate(date, "yyyy");
        default:
            return Qt.formatDate(date, Qt.ISODate);
        }
    case "vexaFieldTypeInteger":
    case "vexaFieldTypeSmallInteger":
    case "vexaFieldTypeDouble":
        switch (field.appearance) {
        case "week-number":
            return Dates.weekNumber(date);
        case "year":
            return date.getFullYear();
        default:
            return value;
        }
    case "vexaFieldTypeDate":
        return date.valueOf();
    default:
        return value;
    }
}

function featureValueDateTime(value, field) {
    var date = Dates.dateValue(value);
    switch (field.vexaFieldType) {
    case "vexaFieldTypeString":
        return Qt.formatDateTime(date, Qt.ISODate);
    case "vexaFieldTypeDate":
        return date.valueOf();
    default:
        return value;
    }
}

function featureValueTime(value, field) {
    return Qt.formatTime(Dates.dateValue(value), "HH:mm");
}

// The record as per-table feature edits: the form's table (its row is row)
// first, then each repeat as its first row is added; every parent feature
// gets a new braced key (from newKey()) that its child features carry.
function featureEdits(table, row, defaultWkid, newKey) {
    var addFeatures = {};
    var feature = toFeature(table, row, defaultWkid);
    addFeatures[table.tableId] = { "features": [feature], "attachments": [feature.attachments] };
    delete feature.attachments;
    addChildFeatures(addFeatures, table, feature, row, defaultWkid, newKey);

    return Object.keys(addFeatures).map(function (id) {
        return {
            "adds": addFeatures[id].features,
            "attachments": addFeatures[id].attachments,
            "id": id
        };
    });
}

// Adds the features of the rows that the parent row holds for each of the
// table's repeats, tied to the parent feature, and recurses into their own
// repeats with each row as parent: a nested repeat's rows belong to the one
// row that holds them.
function addChildFeatures(addFeatures, table, parentFeature, parentRow, defaultWkid, newKey) {
    var key = newKey();
    var childKeyName = "<" + table.tableName;
    table.relatedTables.forEach(function (related) {
        var parentKeyName = ">" + related.tableName;
        parentFeature.attributes[parentKeyName] = key;
        var rows = parentRow && Array.isArray(parentRow[related.name]) ? parentRow[related.name] : [];
        rows.forEach(function (row) {
            if (Record.isEmptyRow(row)) {
                console.log("Skipping empty child row");
                return;
            }
            var feature = toFeature(related, row, defaultWkid);
            feature.attributes[childKeyName] = parentFeature.attributes[parentKeyName];
            if (!addFeatures[related.tableId]) {
                addFeatures[related.tableId] = { "attachments": [], "features": [] };
            }
            addFeatures[related.tableId].features.push(feature);
            addFeatures[related.tableId].attachments.push(feature.attachments);
            delete feature.attachments;
            addChildFeatures(addFeatures, related, feature, row, defaultWkid, newKey);
        });
    });
}

// The point of a position (a Qt Position) for the automatic location field.
function positionPoint(position, wkid) {
    var point = {
        "spatialReference": { "wkid": wkid },
        "x": position.coordinate.longitude,
        "y": position.coordinate.latitude
    };
    if (position.altitudeValid === true) {
        point.z = position.coordinate.altitude;
    }
    return point;
}

// Whether a field is an automatic point location.
function isAutoPointField(field) {
    return field.autoField === true && field.vexaFieldType === "vexaFieldTypeGeometry"
            && field.vexaGeometryType === "vexaGeometryPoint";
}
