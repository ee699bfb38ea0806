.pragma library

// Values and their types: the one emptiness rule of the form engine, truth
// and number conversions, a raw value converted to its binding's type, the
// mapping of XForm data types to the feature service's field and geometry
// types, and placeholders in texts. Nothing here raises an error.

function endsWith(str, suffix) {
    var start = Math.max(0, str.length - suffix.length);
    return str.indexOf(suffix, start) >= 0;
}

// Replaces every match of the pattern find (a regular expression, not
// literal text) by replace, which may use the "$" replacement patterns.
function replaceAll(string, find, replace) {
    return String(string).replace(new RegExp(find, "g"), replace);
}

// A deep copy: dates and objects are copied, other values returned as they are.
// An object is remade by its own constructor, so arrays stay arrays.
function clone(value) {
    if (value === null || typeof value !== "object") {
        return value;
    }
    if (value instanceof Date) {
        return new Date(value.getTime());
    }
    var copy = typeof value.constructor === "function" ? new value.constructor() : {};
    for (var key in value) {
        copy[key] = clone(value[key]);
    }
    return copy;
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

var trueTexts = ["t", "true", "true()", "y", "yes"];

// A boolean from a form value: numbers other than 0 and the texts t, true,
// true(), y and yes (in any letter case) are true.
function toBoolean(value) {
    if (typeof value === "boolean") {
        return value;
    }
    if (typeof value === "number") {
        return value !== 0;
    }
    if (!value) {
        return false;
    }
    return trueTexts.indexOf(String(value).toLowerCase()) >= 0;
}

// The value as a finite number, or defaultValue.
function toNumber(value, defaultValue) {
    var number = Number(value);
    return isFinite(number) ? number : defaultValue;
}

// Whether min <= value <= max.
function inRange(value, min, max) {
    return value >= min && value <= max;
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

// Replaces every placeholder ${name} by the text of values[name] ("" for
// none), in one pass from left to right: a replaced value is taken
// literally, and placeholders inside it are not replaced again.
function replacePlaceholders(expression, values) {
    var text = String(expression);
    return text.replace(/\$\{(.+?)\}/g, function (match, name) {
        var value = values ? values[name.trim()] : undefined;
        return isNullOrUndefined(value) ? "" : String(value);
    });
}
