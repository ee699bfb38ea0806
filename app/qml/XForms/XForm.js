.pragma library

// Shared helpers of the form engine: walking the form's JSON, the one
// emptiness rule, conversion of raw values to their binding's type, and the
// mapping of XForm data types to the feature service's field and geometry types.
// Every function is stateless and raises no error of its own.

// --- Form JSON -------------------------------------------------------------

// The name of a "#nodes" entry: "group[2]" gives "group".
function nodeName(text) {
    var bracket = text.indexOf("[");
    return bracket < 0 ? text : text.substring(0, bracket);
}

// The index of a "#nodes" entry as text ("group[2]" gives "2"), or -1.
function nodeIndex(text) {
    var match = /[^\[]*\[(.*)\]/.exec(text);
    return match ? match[1] : -1;
}

// The child node named by a "#nodes" entry: an indexed entry picks that
// element of the member's list.
function childNode(parentNode, childName) {
    var name = nodeName(childName);
    var index = nodeIndex(childName);
    var member = parentNode[name];
    if (index >= 0) {
        return member ? member[index] : undefined;
    }
    return member;
}

// The child elements of an element in document order, each carrying its
// "#nodes" entry as "#tag". Objects of the tree get the tag themselves; an
// empty element or a bare text becomes a new object.
function childElements(parentNode) {
    var elements = [];
    var nodes = parentNode ? parentNode["#nodes"] : undefined;
    if (!nodes) {
        return elements;
    }
    for (var i = 0; i < nodes.length; i++) {
        var entry = nodes[i];
        if (entry.charAt(0) === "#") {
            continue;
        }
        var element = childNode(parentNode, entry);
        if (element !== null && typeof element === "object") {
            element["#tag"] = entry;
        } else if (element === null || element === undefined) {
            element = { "#tag": entry };
        } else {
            element = { "#tag": entry, "#text": element };
        }
        elements.push(element);
    }
    return elements;
}

function hasChildElements(parentNode) {
    var nodes = parentNode ? parentNode["#nodes"] : undefined;
    if (!nodes) {
        return false;
    }
    for (var i = 0; i < nodes.length; i++) {
        if (String(nodes[i]).charAt(0) !== "#") {
            return true;
        }
    }
    return false;
}

// --- Values -----------------------------------------------------------------

function endsWith(str, suffix) {
    var start = Math.max(0, str.length - suffix.length);
    return str.indexOf(suffix, start) >= 0;
}

function isNullOrUndefined(value) {
    return value === null || value === undefined;
}

// The form engine's one emptiness rule.
function isEmpty(value) {
    switch (typeof value) {
    case "undefined":
        return true;
    case "string":
        return value.length === 0;
    case "number":
        return !isFinite(value);
    case "object":
        if (value === null) {
            return true;
        }
        if (value instanceof Date) {
            return !isFinite(value.getTime());
        }
        return Object.keys(value).length === 0;
    default:
        return false;
    }
}

// A value converted to the type that its bind's "@type" names.
function toBindingType(value, binding) {
    if (!binding) {
        console.error("toBindingType empty binding for:", value);
        return value;
    }
    var type = binding["@type"];
    if (isEmpty(value)) {
        switch (type) {
        case "int":
        case "decimal":
            return NaN;
        case "date":
        case "dateTime":
        case "time":
            return new Date(NaN);
        default:
            return undefined;
        }
    }
    var result;
    switch (type) {
    case "int":
        result = Number(value);
        result = isFinite(result) ? Math.round(result) : NaN;
        break;
    case "decimal":
        result = Number(value);
        result = isFinite(result) ? result : NaN;
        break;
    case "barcode":
    case "string":
        return String(value);
    default:
        result = value;
        break;
    }
    return isNullOrUndefined(result) ? undefined : result;
}

// --- Field and geometry types ------------------------------------------------

var fieldTypes = {
    "string": "vexaFieldTypeString",
    "select": "vexaFieldTypeString",
    "select1": "vexaFieldTypeString",
    "text": "vexaFieldTypeString",
    "note": "vexaFieldTypeString",
    "int": "vexaFieldTypeInteger",
    "integer": "vexaFieldTypeInteger",
    "decimal": "vexaFieldTypeDouble",
    "date": "vexaFieldTypeDate",
    "datetime": "vexaFieldTypeDate",
    "time": "vexaFieldTypeString",
    "uuid": "vexaFieldTypeGUID",
    "geopoint": "vexaFieldTypeGeometry",
    "geotrace": "vexaFieldTypeGeometry",
    "geoshape": "vexaFieldTypeGeometry",
    "binary": "vexaFieldTypeBlob"
};

var geometryTypes = {
    "geopoint": "vexaGeometryPoint",
    "geotrace": "vexaGeometryPolyline",
    "geoshape": "vexaGeometryPolygon"
};

function vexaFieldType(type) {
    if (!type) {
        return undefined;
    }
    var key = String(type).toLowerCase();
    if (fieldTypes.hasOwnProperty(key)) {
        return fieldTypes[key];
    }
    console.warn("Unhandled type", type);
    return "vexaFieldTypeString";
}

function vexaGeometryType(type) {
    if (!type) {
        return undefined;
    }
    var key = String(type).toLowerCase();
    return geometryTypes.hasOwnProperty(key) ? geometryTypes[key] : undefined;
}

var zGeometryFieldTypes = [
    "vexaFieldTypePointZ", "vexaFieldTypePointZM",
    "vexaFieldTypePolylineZ", "vexaFieldTypePolylineZM",
    "vexaFieldTypePolygonZ", "vexaFieldTypePolygonZM"
];

var mGeometryFieldTypes = [
    "vexaFieldTypePointM", "vexaFieldTypePointZM",
    "vexaFieldTypePolylineM", "vexaFieldTypePolylineZM",
    "vexaFieldTypePolygonM", "vexaFieldTypePolygonZM"
];

function geometryTypeHasZ(type) {
    return zGeometryFieldTypes.indexOf(type) >= 0;
}

function geometryTypeHasM(type) {
    return mGeometryFieldTypes.indexOf(type) >= 0;
}

function geometryDimension(type) {
    switch (type) {
    case "vexaGeometryPoint":
    case "geopoint":
        return 0;
    case "vexaGeometryPolyline":
    case "geotrace":
        return 1;
    case "vexaGeometryPolygon":
    case "geoshape":
        return 2;
    }
    var text = String(type);
    if (text.indexOf("vexaFieldTypePoint") === 0) {
        return 0;
    }
    if (text.indexOf("vexaFieldTypePolyline") === 0) {
        return 1;
    }
    if (text.indexOf("vexaFieldTypePolygon") === 0) {
        return 2;
    }
    return -1;
}
