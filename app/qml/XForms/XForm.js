.pragma library
.import Terrix.Velkit 1.0 as VelkitModule

// Shared helpers of the form engine: walking the form's JSON, the one
// emptiness rule, conversion of raw values to their binding's type, the
// mapping of XForm data types to the feature service's field and geometry
// types, week numbers, geopoint texts, and device and user properties.
// Every function raises no error of its own.

// --- Form JSON -------------------------------------------------------------

// The text of an attribute ("@" + name), or defaultValue when it is missing.
function attribute(node, name, defaultValue) {
    var value = node !== null && typeof node === "object" ? node["@" + name] : undefined;
    return typeof value === "undefined" ? defaultValue : value;
}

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

// --- Dates -------------------------------------------------------------------

var millisecondsPerDay = 86400000;

// Weeks begin on Sunday; the days of the year before its first Sunday are
// week 0. Days are counted on the local calendar, so a change of the offset
// from UTC (summer time) does not move the week boundary off midnight.
function weekNumber(date) {
    if (typeof date === "number") {
        date = new Date(date);
    }
    var start = new Date(date.getFullYear(), 0, 1);
    var days = Math.round((Date.UTC(date.getFullYear(), date.getMonth(), date.getDate())
                           - Date.UTC(date.getFullYear(), 0, 1)) / millisecondsPerDay);
    return Math.floor((days + start.getDay()) / 7);
}

// A date from "today()" (local midnight), "now()", a number of milliseconds,
// a date or a date text; invalid when it cannot be read.
function parseDate(value) {
    if (value === "today()") {
        var today = new Date();
        today.setHours(0);
        today.setMinutes(0);
        today.setSeconds(0);
        today.setMilliseconds(0);
        return today;
    }
    if (value === "now()") {
        return new Date();
    }
    return new Date(value);
}

// Locale.FormatType, which a library script cannot name.
var kLocaleLongFormat = 0;
var kLocaleShortFormat = 1;

function isValidDate(date) {
    return date instanceof Date && isFinite(date.getTime());
}

function pad(number, digits) {
    var text = String(number);
    while (text.length < digits) {
        text = "0" + text;
    }
    return text;
}

// A date as text by appearance; "" for anything that is not a valid date.
function formatDate(date, appearance, locale) {
    if (!isValidDate(date)) {
        return "";
    }
    switch (appearance) {
    case "week":
    case "week-number":
        return qsTr("Week %1").arg(weekNumber(date));
    case "iso":
        return pad(date.getFullYear(), 4) + "-" + pad(date.getMonth() + 1, 2) + "-" + pad(date.getDate(), 2);
    case "rfc2822":
        return Qt.formatDate(date, "dd MMM yyyy");
    case "short":
        return locale ? date.toLocaleDateString(locale, kLocaleShortFormat)
                      : Qt.formatDate(date, Qt.DefaultLocaleShortDate);
    default:
        return locale ? date.toLocaleDateString(locale, kLocaleLongFormat)
                      : Qt.formatDate(date, Qt.DefaultLocaleLongDate);
    }
}

// A time of day as text: "long" with the long format, anything else short.
function formatTime(date, appearance, locale) {
    if (!isValidDate(date)) {
        return "";
    }
    if (appearance === "long") {
        return locale ? date.toLocaleTimeString(locale, kLocaleLongFormat)
                      : Qt.formatTime(date, Qt.DefaultLocaleLongDate);
    }
    return locale ? date.toLocaleTimeString(locale, kLocaleShortFormat)
                  : Qt.formatTime(date, Qt.DefaultLocaleShortDate);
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

// --- Coordinates ---------------------------------------------------------------

// The notations of latitudes and longitudes.
var options = {
    coords: {
        north: "N",
        south: "S",
        east: "E",
        west: "W",
        longPrecision: 6,
        shortPrecision: 3,
        minutesPrecision: 6,
        secondsPrecision: 3
    }
};

function formatLatitude(latitude, coordinateFormat) {
    return formatCoordinate(latitude, coordinateFormat, options.coords.north, options.coords.south);
}

function formatLongitude(longitude, coordinateFormat) {
    return formatCoordinate(longitude, coordinateFormat, options.coords.east, options.coords.west);
}

// "dd", "d", "dmm" and "dm" name their notations; anything else is degrees,
// minutes and seconds.
function formatCoordinate(value, coordinateFormat, pos, neg) {
    switch (coordinateFormat) {
    case "dd":
        return dd(value, pos, neg, options.coords.longPrecision);
    case "d":
        return dd(value, pos, neg, options.coords.shortPrecision);
    case "dmm":
        return dmm(value, pos, neg);
    case "dm":
        return dm(value, pos, neg);
    default:
        return dms(value, pos, neg);
    }
}

function hemisphere(value, pos, neg) {
    return value < 0 ? neg : pos;
}

function dd(value, pos, neg, precision) {
    return Math.abs(value).toFixed(precision) + "\u00b0" + hemisphere(value, pos, neg);
}

// The sexagesimal notations round the value once, in their smallest unit, and
// then split it, so that a rounding up carries into the minutes and degrees
// (12.9999 in whole minutes is 13°0', never 12°60').
function sexagesimal(value, unitsPerDegree) {
    var units = Math.round(Math.abs(value) * unitsPerDegree);
    var degrees = Math.floor(units / unitsPerDegree);
    return { degrees: degrees, rest: units - degrees * unitsPerDegree };
}

function dm(value, pos, neg) {
    var parts = sexagesimal(value, 60);
    return parts.degrees + "\u00b0" + parts.rest + "'" + hemisphere(value, pos, neg);
}

function dmm(value, pos, neg) {
    var scale = Math.pow(10, options.coords.minutesPrecision);
    var parts = sexagesimal(value, 60 * scale);
    return parts.degrees + "\u00b0" + (parts.rest / scale).toFixed(options.coords.minutesPrecision) + "'"
            + hemisphere(value, pos, neg);
}

function dms(value, pos, neg) {
    var scale = Math.pow(10, options.coords.secondsPrecision);
    var parts = sexagesimal(value, 3600 * scale);
    var minutes = Math.floor(parts.rest / (60 * scale));
    var seconds = (parts.rest - minutes * 60 * scale) / scale;
    return parts.degrees + "\u00b0" + minutes + "'" + seconds.toFixed(options.coords.secondsPrecision) + "\""
            + hemisphere(value, pos, neg);
}

// A geopoint text "latitude longitude [altitude [accuracy]]" read into a
// coordinate object; isValid tells whether a usable position was read.
function parseCoordinate(text) {
    var coordinate = {
        latitude: NaN,
        longitude: NaN,
        altitude: NaN,
        horizontalAccuracy: NaN,
        isValid: false
    };
    if (!text) {
        return coordinate;
    }
    var values = [];
    var parts = String(text).split(" ");
    for (var i = 0; i < parts.length; i++) {
        var part = String(parts[i]).trim();
        if (part.length === 0) {
            continue;
        }
        var number = Number(part);
        if (!isNaN(number)) {
            values.push(number);
        }
    }
    if (values.length < 2) {
        console.log("Insufficient values:", text, JSON.stringify(values));
        return coordinate;
    }
    if (!(values[0] >= -90 && values[0] <= 90 && values[1] >= -180 && values[1] <= 180)) {
        console.log("Invalid lat/lon values:", text, JSON.stringify(values));
        return coordinate;
    }
    coordinate.latitude = values[0];
    coordinate.longitude = values[1];
    coordinate.isValid = true;
    if (values.length > 2) {
        coordinate.altitude = values[2];
    }
    if (values.length > 3) {
        coordinate.horizontalAccuracy = values[3];
    }
    return coordinate;
}

// The valid points of a trace or shape text ("point;point;..."), in order.
function parsePoly(text) {
    var points = [];
    if (!text) {
        return points;
    }
    String(text).split(";").forEach(function (piece) {
        var pointText = String(piece).trim();
        if (pointText.length === 0) {
            return;
        }
        var coordinate = parseCoordinate(pointText);
        if (coordinate.isValid) {
            points.push(coordinate);
        }
    });
    return points;
}

// The first member of the object, in the order of names, that holds a finite
// number or a numeric text.
function firstCoordinateValue(object, names) {
    for (var i = 0; i < names.length; i++) {
        var value = object[names[i]];
        if (value === null || value === undefined || typeof value === "boolean") {
            continue;
        }
        if (typeof value === "string" && value.trim().length === 0) {
            continue;
        }
        if (isFinite(value)) {
            return value;
        }
    }
    return undefined;
}

// The geopoint text of a point object, whichever member names it uses;
// undefined without a usable latitude or longitude.
function toCoordinateString(coordinate) {
    if (coordinate === null || typeof coordinate !== "object") {
        return undefined;
    }
    var latitude = firstCoordinateValue(coordinate, ["y", "latitude", "lat"]);
    var longitude = firstCoordinateValue(coordinate, ["x", "longitude", "lon"]);
    if (latitude === undefined || longitude === undefined) {
        return undefined;
    }
    var altitude = firstCoordinateValue(coordinate, ["z", "altitude", "alt"]);
    var accuracy = firstCoordinateValue(coordinate, ["horizontalAccuracy", "accuracy"]);
    var text = String(latitude) + " " + String(longitude);
    if (altitude !== undefined || accuracy !== undefined) {
        text += " " + (altitude !== undefined ? String(altitude) : "0");
    }
    if (accuracy !== undefined) {
        text += " " + String(accuracy);
    }
    return text;
}

// --- System, device and user properties ---------------------------------------

// The value of a device or user property that forms ask for by name (the
// preload "property" and the form function property()).
function systemProperty(app, name) {
    function uri(scheme, value) {
        return typeof value === "string" && value.length > 0 ? scheme + ":" + value : undefined;
    }

    var value;
    switch (name) {
    case "deviceid":
        value = deviceProperty(app, "udid");
        break;
    case "uri:deviceid":
        value = uri(Qt.platform.os, deviceProperty(app, "udid"));
        break;
    case "username":
        value = userProperty(app, "username");
        break;
    case "uri:username":
        value = uri("username", userProperty(app, "username"));
        break;
    case "email":
        value = userProperty(app, "email");
        break;
    case "uri:email":
        value = uri("mailto", userProperty(app, "email"));
        break;
    default:
        // The telephony names (subscriberid, simserial, phonenumber and their
        // uri: forms) are known and have no value on this platform.
        value = undefined;
        break;
    }
    // The value itself is not logged: it can be the user's name or e-mail
    // address or the device identifier.
    console.log("systemProperty:", name, "value:", value === undefined ? "undefined" : "(set)");
    return value;
}

// The device identifier, kept in the application's settings under "udid" and
// made on first use. Without an application there is no identifier.
function deviceProperty(app, name) {
    function udid() {
        var settings = app ? app.settings : null;
        if (!settings) {
            return undefined;
        }
        var stored = settings.value("udid", "");
        if (typeof stored === "string" && stored.length > 0) {
            return stored;
        }
        var made = VelkitModule.Velkit.createUuidString(2);
        settings.setValue("udid", made);
        return made;
    }

    return name === "udid" ? udid() : undefined;
}

function userProperty(app, name) {
    if (!app || !app.userInfo) {
        return undefined;
    }
    return app.userInfo[name];
}
