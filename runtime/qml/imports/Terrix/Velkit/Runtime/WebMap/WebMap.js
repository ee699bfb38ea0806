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
