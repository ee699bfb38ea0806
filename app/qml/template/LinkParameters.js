.pragma library

// The parameters of a link of the program's scheme. They come from outside the
// program and are kept as plain texts: nothing in them is ever evaluated.
// A key "field:" followed by a field name presets that answer of a new record;
// the key "center" ("latitude,longitude") presets its location.

var kFieldPrefix = "field:";

// A field name as forms name their fields: a letter or underscore, then
// letters, digits, underscores, hyphens and points.
var kFieldName = /^[A-Za-z_][A-Za-z0-9_.\-]*$/;

// A plain object with one text per query item; anything that is not a text
// is turned into one.
function fromQuery(query) {
    var parameters = {};
    if (!query || typeof query !== "object")
        return parameters;

    Object.keys(query).forEach(function (key) {
        var value = query[key];
        parameters[String(key)] = value === undefined || value === null ? "" : String(value);
    });
    return parameters;
}

// The parameters for the log: the names only, each value replaced by its
// length. Values come from whoever made the link (an answer may be personal
// data, any value may be made to mislead a reader of the log).
function describe(parameters) {
    var description = {};
    Object.keys(parameters || {}).forEach(function (key) {
        description[key] = "(" + String(parameters[key]).length + " characters)";
    });
    return description;
}

// The preset answers, by field name: only keys "field:" (in that case) + a
// valid field name.
function fieldValues(parameters) {
    var values = {};
    Object.keys(parameters || {}).forEach(function (key) {
        if (key.indexOf(kFieldPrefix) !== 0)
            return;
        var name = key.substring(kFieldPrefix.length);
        if (kFieldName.test(name))
            values[name] = String(parameters[key]);
    });
    return values;
}

// The preset location {latitude, longitude}, or null when "center" is absent
// or does not start with two numbers in range separated by a comma (a third
// part, the altitude, is allowed and not used).
function center(parameters) {
    var text = valueOf(parameters, "center");
    if (typeof text !== "string")
        return null;

    var parts = text.split(",");
    if (parts.length < 2 || parts.length > 3)
        return null;

    var number = /^\s*[-+]?(\d+(\.\d*)?|\.\d+)\s*$/;
    if (!number.test(parts[0]) || !number.test(parts[1]))
        return null;

    var latitude = parseFloat(parts[0]);
    var longitude = parseFloat(parts[1]);
    if (Math.abs(latitude) > 90 || Math.abs(longitude) > 180)
        return null;

    return { latitude: latitude, longitude: longitude };
}

// The value of a key matched exactly, else without regard to case.
function valueOf(parameters, name) {
    if (!parameters || typeof parameters !== "object")
        return undefined;

    var keys = Object.keys(parameters);
    for (var i = 0; i < keys.length; i++) {
        if (keys[i] === name)
            return parameters[keys[i]];
    }
    var lowerName = name.toLowerCase();
    for (i = 0; i < keys.length; i++) {
        if (keys[i].toLowerCase() === lowerName)
            return parameters[keys[i]];
    }
    return undefined;
}
