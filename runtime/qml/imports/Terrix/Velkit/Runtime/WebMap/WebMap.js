.pragma library

// Helpers the web map's components share: short texts for scales and
// distances, attribute substitution in popup texts and default popups.

function niceScale(a) {
    if (a > 999999)
        return Math.round(a / 1e6) + " M";
    if (a > 999)
        return Math.round(a / 1000) + " K";
    if (a > 0)
        return Math.round(a) + " Ft";
    return false;
}

function isDefined(value) {
    return value !== undefined;
}

function hasValue(value) {
    return value !== undefined && value !== null;
}

function ifString(value, defaultValue) {
    if (hasValue(value))
        return String(value);
    return defaultValue ? defaultValue : "";
}

function niceDistance(distance) {
    if (distance < 0)
        return "";
    if (distance >= 1000)
        return (Math.round(distance / 100) / 10) + " km";
    return Math.round(distance) + " m";
}

function replaceVariables(text, attributes) {
    if (!text || !attributes)
        return "";
    var result = String(text);
    for (var key in attributes) {
        var value = attributes[key];
        // A function replacer keeps "$&" and its kin in a value as they are.
        result = result.replace("{" + key + "}", function() { return value; });
    }
    return result;
}

function isLink(value) {
    if (!value || typeof value !== "string")
        return false;
    return value.indexOf("http:") === 0 || value.indexOf("https:") === 0;
}

function createFieldInfos(attributes) {
    var fieldInfos = [];
    if (!attributes)
        return fieldInfos;
    for (var key in attributes)
        fieldInfos.push({ label: key, fieldName: key });
    return fieldInfos;
}

function createPopupInfo(attributes) {
    return {
        title: null,
        description: null,
        fieldInfos: createFieldInfos(attributes),
        mediaInfos: []
    };
}

function removeDuplicates(array) {
    return array.filter(function(element, index) { return array.indexOf(element) === index; });
}

// Popup values come from outside (a service's rows): they are shown as
// rich text only after "&", "<", ">" and quotes are escaped, so a value can
// never become markup that loads or runs anything.
function escapeHtml(value) {
    return String(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}

// Only web addresses are linked and opened: file:, javascript: and custom
// schemes in a popup never reach the system's URL handler.
function isWebUrl(url) {
    var text = String(url === undefined || url === null ? "" : url).trim().toLowerCase();
    return text.indexOf("http://") === 0 || text.indexOf("https://") === 0;
}

// The rich text of a field: the attribute named by the field's "fieldName"
// (an own property only), else the one named by its "label", escaped; a web
// address becomes an anchor whose text is the option "linkText" when given.
function fieldValue(fieldInfo, attributes, options) {
    if (!fieldInfo || !attributes)
        return "";
    var value;
    if (fieldInfo.fieldName !== undefined && Object.prototype.hasOwnProperty.call(attributes, fieldInfo.fieldName))
        value = attributes[fieldInfo.fieldName];
    else if (fieldInfo.label !== undefined)
        value = attributes[fieldInfo.label];
    if (!hasValue(value))
        return "";
    var text = String(value);
    if (isLink(text) && isWebUrl(text)) {
        var linkText = options && options.linkText ? options.linkText : text;
        return "<a href=\"" + escapeHtml(text) + "\">" + escapeHtml(linkText) + "</a>";
    }
    return escapeHtml(text);
}

// The field's value, with a field of any date format read as milliseconds
// since the epoch and written as a local date and time.
function formattedFieldValue(fieldInfo, attributes, options) {
    if (fieldInfo && fieldInfo.format && fieldInfo.format.dateFormat !== undefined && attributes) {
        var raw = Object.prototype.hasOwnProperty.call(attributes, fieldInfo.fieldName)
            ? attributes[fieldInfo.fieldName] : attributes[fieldInfo.label];
        var milliseconds = Number(raw);
        if (hasValue(raw) && raw !== "" && isFinite(milliseconds))
            // 1: Locale.ShortFormat, which a script library cannot name.
            return escapeHtml(new Date(milliseconds).toLocaleString(Qt.locale(), 1));
    }
    return fieldValue(fieldInfo, attributes, options);
}

// The where clause that finds the rows whose field contains the text,
// letter case ignored: the text is a string literal with its quotes doubled
// and its LIKE wildcards escaped, so "50%" finds "50%" only. A field name
// that is no plain identifier answers "" (the layer is not searched).
function searchWhereClause(fieldName, text) {
    if (typeof fieldName !== "string" || !/^[A-Za-z_][A-Za-z0-9_]*$/.test(fieldName))
        return "";
    var pattern = String(text).toLowerCase().replace(/\\/g, "\\\\").replace(/%/g, "\\%").replace(/_/g, "\\_")
        .replace(/'/g, "''");
    return "LOWER(" + fieldName + ") LIKE '%" + pattern + "%' ESCAPE '\\'";
}

// A reverse geocode's address as one line; missing parts stay empty so
// the separators always remain.
function addressLabel(address) {
    var parts = ["Address", "Neighborhood", "City", "Region", "Postal", "CountryCode"];
    return parts.map(function(name) { return address && hasValue(address[name]) ? String(address[name]) : ""; })
        .join(", ");
}

// The label of the index-th graphic found: its value of the label field,
// else of the first attribute whose lower-cased name is a default label
// field, else of its first attribute, else its position.
function graphicLabel(attributes, labelField, defaultLabelFields, index) {
    if (attributes && labelField && attributes[labelField] !== undefined)
        return attributes[labelField];
    var first;
    for (var key in attributes) {
        if (first === undefined)
            first = key;
        if (defaultLabelFields.indexOf(key.toLowerCase()) >= 0)
            return attributes[key];
    }
    return first !== undefined ? attributes[first] : String(index);
}

// The label field of a popup: the field name of its first visible field.
function visibleLabelField(popupInfo) {
    var fields = popupInfo && Array.isArray(popupInfo.fieldInfos) ? popupInfo.fieldInfos : [];
    for (var i = 0; i < fields.length; ++i) {
        if (fields[i] && fields[i].visible === true)
            return fields[i].fieldName;
    }
    return undefined;
}

// Whether result a must follow result b: categories ascend, and within one
// category distances do.
function compareResults(a, b) {
    if (a.category !== b.category)
        return a.category > b.category;
    return a.distance > b.distance;
}

// The recent searches with the text added; a text searched before keeps
// the place it first had.
function addRecent(recent, text) {
    return removeDuplicates((recent || []).concat([text]));
}

// The geometry type a geometry's service JSON describes ("" for none).
function geometryTypeName(json) {
    if (!json || typeof json !== "object")
        return "";
    if (json.rings !== undefined)
        return "Polygon";
    if (json.paths !== undefined)
        return "Polyline";
    if (json.points !== undefined)
        return "MultiPoint";
    if (json.xmin !== undefined)
        return "Envelope";
    if (json.x !== undefined)
        return "Point";
    return "";
}
