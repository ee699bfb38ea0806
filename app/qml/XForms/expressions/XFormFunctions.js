.pragma library
.import "../model/XForm.js" as XFormJS
.import "../model/XFormDates.js" as Dates

// The form function library: the operations that translated expressions call
// by name. XFormExpression makes each of them an operation of its own,
// supplying what an operation needs of the open form (its locale, its lookup
// lists, the application); everything here works on its arguments alone.
//
// Values are those of the form: undefined, null, truth values, numbers,
// texts, dates, lists (multiple-choice answers) and point objects (geopoint
// answers). Where XForms semantics and the script language's differ, these
// operations follow XForms: int() truncates, round() without digits rounds to
// a whole number, selected() and count-selected() read a text as a
// space-separated list, min() and max() compare numbers as numbers, and
// date() takes a number as days since 1970-01-01 and a date text without a
// zone as local time.

var millisecondsPerDay = 86400000;

// --- Texts ---------------------------------------------------------------------

function pad(number, width) {
    var text = String(number);
    while (text.length < width) {
        text = "0" + text;
    }
    return text;
}

// Local date and time in the ISO 8601 extended form, without an offset.
function isoDateTime(date) {
    return pad(date.getFullYear(), 4) + "-" + pad(date.getMonth() + 1, 2) + "-" + pad(date.getDate(), 2)
            + "T" + pad(date.getHours(), 2) + ":" + pad(date.getMinutes(), 2) + ":" + pad(date.getSeconds(), 2);
}

function _string(value) {
    if (XFormJS.isEmpty(value)) {
        return "";
    }
    if (typeof value === "object") {
        if (value instanceof Date) {
            return isoDateTime(value);
        }
        if (value.type === "point" || value.type === "geopoint") {
            var coordinates = XFormJS.toCoordinateString(value);
            return coordinates === undefined ? "" : coordinates;
        }
        return JSON.stringify(value);
    }
    return String(value);
}

function string_length(value) {
    return _string(value).length;
}

function concat(values) {
    var text = "";
    for (var i = 0; i < values.length; i++) {
        text += _string(values[i]);
    }
    return text;
}

// Empty values before the first non-empty one add nothing; later ones still
// add their separator.
function join(separator, values) {
    var text = "";
    for (var i = 0; i < values.length; i++) {
        if (text.length > 0) {
            text += String(separator);
        }
        text += _string(values[i]);
    }
    return text;
}

function coalesce(values) {
    for (var i = 0; i < values.length; i++) {
        if (!XFormJS.isEmpty(values[i])) {
            return values[i];
        }
    }
    return "";
}

// Characters from start (counted from 0, from the end when negative) up to
// but not including end; without an end, to the end of the text.
function substr(value, start, end) {
    var text = _string(value);
    if (end) {
        return text.substr(start, end - start);
    }
    return text.substr(start);
}

var regexCacheLimit = 100;
var regexCache = Object.create(null);
var regexCacheSize = 0;

// The script engine's matcher gives up on a pattern that backtracks without
// end ("(a+)+$" on a long value) after a fixed amount of work and reports
// "no match", silently; the time spent is the only trace. A sound no-match of
// a form value takes microseconds, giving up some milliseconds. A slow "no
// match" is timed once more, so a pause of the engine (a garbage collection)
// is not taken for giving up.
var regexGiveUpMilliseconds = 3;

function _regexTookLong(compiled, text) {
    var started = Date.now();
    var matched = compiled.test(text);
    return !matched && Date.now() - started > regexGiveUpMilliseconds + text.length / 10000;
}

// Whether the pattern matches anywhere in the value. An invalid pattern
// throws its SyntaxError, and a match the engine gave up on throws an Error,
// either of which fails the evaluation (so a constraint "not(regex(...))"
// cannot pass because matching stopped).
function regex(value, pattern) {
    var source = String(pattern);
    var compiled = regexCache[source];
    if (!compiled) {
        compiled = new RegExp(source);
        if (regexCacheSize >= regexCacheLimit) {
            regexCache = Object.create(null);
            regexCacheSize = 0;
        }
        regexCache[source] = compiled;
        regexCacheSize++;
    }
    var text = String(value);
    var started = Date.now();
    if (compiled.test(text)) {
        return true;
    }
    var elapsed = Date.now() - started;
    if (elapsed > regexGiveUpMilliseconds + text.length / 10000 && _regexTookLong(compiled, text)) {
        console.error("regex() gave up matching the pattern", JSON.stringify(source), "after", elapsed,
                      "ms on a value of", text.length, "characters");
        throw new Error("regex() gave up matching the pattern " + JSON.stringify(source));
    }
    return false;
}

// --- Choices ---------------------------------------------------------------------

// The choices of a space-separated text, as XForms stores a multiple choice.
function choicesOfText(text) {
    return text.split(/\s+/).filter(function (choice) { return choice.length > 0; });
}

// A list holds a choice strictly equal to the value; a text holds it as one
// of its space-separated choices; any other value must equal it.
function selected(array, value) {
    if (Array.isArray(array)) {
        for (var i = 0; i < array.length; i++) {
            if (array[i] === value) {
                return true;
            }
        }
        return false;
    }
    if (typeof array === "string") {
        return choicesOfText(array).indexOf(_string(value)) >= 0;
    }
    return array == value;
}

function count_selected(array) {
    if (Array.isArray(array)) {
        return array.length;
    }
    return choicesOfText(_string(array)).length;
}

// --- Numbers ---------------------------------------------------------------------

// The whole part: -2.5 gives -2.
function _int(value) {
    var number = Number(value);
    return number < 0 ? Math.ceil(number) : Math.floor(number);
}

// Halves round toward positive infinity; without a power, to a whole number.
// The product is a binary floating-point number and is rounded as such.
function round(value, power) {
    var factor = Math.pow(10, power === undefined ? 0 : power);
    return Math.round(Number(value) * factor) / factor;
}

// Numbers and number texts compare as numbers; other values as the script
// language compares them (texts character by character).
function isNumeric(value) {
    if (typeof value === "number") {
        return true;
    }
    return typeof value === "string" && value.trim().length > 0 && isFinite(value);
}

function isLess(a, b) {
    return isNumeric(a) && isNumeric(b) ? Number(a) < Number(b) : a < b;
}

// The smallest (or, with largest set, the largest) non-empty value,
// unconverted; undefined when every value is empty.
function extreme(values, largest) {
    var result;
    var found = false;
    for (var i = 0; i < values.length; i++) {
        var value = values[i];
        if (XFormJS.isEmpty(value)) {
            continue;
        }
        if (!found || (largest ? isLess(result, value) : isLess(value, result))) {
            result = value;
            found = true;
        }
    }
    return result;
}

function min(values) {
    return extreme(values, false);
}

function max(values) {
    return extreme(values, true);
}

// --- Dates -----------------------------------------------------------------------

// A date stays itself; a number counts days since 1970-01-01T00:00:00Z; a
// text is a date text; other values are converted to a number of days.
function date(value) {
    if (value instanceof Date) {
        return value;
    }
    if (typeof value === "string") {
        return Dates.dateValue(value);
    }
    if (value === null || value === undefined) {
        return new Date(NaN);
    }
    return new Date(Number(value) * millisecondsPerDay);
}

function clearTime(value) {
    if (!(value instanceof Date)) {
        throw new TypeError("clearTime: " + typeof value + " is not a date");
    }
    return new Date(value.getFullYear(), value.getMonth(), value.getDate());
}

function today() {
    return clearTime(new Date());
}

function decimal_date_time(value) {
    return date(value).getTime() / millisecondsPerDay;
}

function decimal_date(value) {
    return clearTime(date(value)).getTime() / millisecondsPerDay;
}

// The first three characters of a name that Qt's date formatting gives in
// the system locale.
function shortName(value, pattern) {
    return Qt.formatDate(value, pattern).substring(0, 3);
}

// Directive letter → appended text of a date.
var dateDirectives = {
    "y": function (d) { return pad(d.getFullYear() % 100, 2); },
    "Y": function (d) { return pad(d.getFullYear(), 4); },
    "n": function (d) { return String(d.getMonth() + 1); },
    "m": function (d) { return pad(d.getMonth() + 1, 2); },
    "b": function (d) { return shortName(d, "MMM"); },
    "e": function (d) { return String(d.getDate()); },
    "d": function (d) { return pad(d.getDate(), 2); },
    "a": function (d) { return shortName(d, "ddd"); },
    "h": function (d) { return String(d.getHours()); },
    "H": function (d) { return pad(d.getHours(), 2); },
    "M": function (d) { return pad(d.getMinutes(), 2); },
    "S": function (d) { return pad(d.getSeconds(), 2); },
    "3": function (d) { return pad(d.getMilliseconds(), 3); },
    "W": function (d) { return String(XFormJS.weekNumber(d)); },
    "%": function () { return "%"; }
};

var longDateFormat = 0; // Locale.LongFormat

// Every directive of the format is expanded, %W (the week number, weeks
// beginning on Sunday) among them. Without a format, the long date of the
// locale (the default locale when none is given).
function format_date(value, format, locale) {
    var when = value instanceof Date ? value : date(value);
    if (!isFinite(when.getTime())) {
        return "";
    }
    if (XFormJS.isEmpty(format)) {
        return when.toLocaleDateString(locale ? locale : Qt.locale(), longDateFormat);
    }
    var pattern = String(format);
    var text = "";
    for (var i = 0; i < pattern.length; i++) {
        var c = pattern.charAt(i);
        if (c !== "%") {
            text += c;
            continue;
        }
        i++;
        var letter = pattern.charAt(i);
        if (dateDirectives.hasOwnProperty(letter)) {
            text += dateDirectives[letter](when);
        } else {
            console.warn("format-date:", pattern, "Unhandled escape:", "'" + letter + "'");
        }
    }
    return text;
}

// --- Lookups ---------------------------------------------------------------------

// The row of the named list whose key column holds the key's text; its name
// column's value. Keys are compared as texts, so the number 7 finds "7".
function pulldata_list(lists, listName, nameField, keyField, keyValue) {
    if (!lists) {
        console.error("pulldata: no data lists for", listName);
        return "";
    }
    var list = lists.getList(listName);
    if (!list) {
        return "";
    }
    var row = lists.findRow(list, keyField, _string(keyValue));
    return row ? row[nameField] : "";
}

var geopointProperties = {
    "longitude": "x",
    "lon": "x",
    "latitude": "y",
    "lat": "y",
    "altitude": "z",
    "alt": "z",
    "accuracy": "horizontalAccuracy",
    "sog": "speed",
    "cog": "direction"
};

// One value of a point object, or of a geopoint text; undefined unless it
// is a finite number (or a number text).
function pulldata_geopoint(geopoint, propertyName, debug) {
    var point = geopoint;
    if (typeof geopoint === "string") {
        var coordinate = XFormJS.parseCoordinate(geopoint);
        point = {
            x: coordinate.longitude,
            y: coordinate.latitude,
            z: coordinate.altitude,
            horizontalAccuracy: coordinate.horizontalAccuracy
        };
    }
    if (point === null || typeof point !== "object") {
        console.error("geopoint is not an object:", typeof geopoint, geopoint);
        return undefined;
    }
    var name = geopointProperties.hasOwnProperty(propertyName) ? geopointProperties[propertyName] : propertyName;
    var value = point[name];
    if (debug) {
        console.log("propertyName:", name, "=", value, "geopoint:", JSON.stringify(point));
    }
    return isFinite(value) ? value : undefined;
}

// pulldata('@geopoint', point, name) reads a point; pulldata(list, name
// column, key column, key) looks a value up in a list of the survey.
function pulldata(values, lists, debug) {
    var first = values[0];
    if (typeof first !== "string") {
        throw new TypeError("pulldata: the first argument is " + typeof first + ", not text");
    }
    if (first.charAt(0) === "@") {
        var typeName = first.substring(1);
        if (typeName === "geopoint") {
            return pulldata_geopoint(values[1], values[2], debug);
        }
        console.error("Unknown pulldata type name:", typeName);
        return undefined;
    }
    if (values.length < 4) {
        console.error("pulldata requires 4 parameters", values.length);
        return undefined;
    }
    return pulldata_list(lists, values[0], values[1], values[2], values[3]);
}
