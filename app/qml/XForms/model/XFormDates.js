.pragma library

// Dates of the form engine: week numbers, date values from texts and
// numbers, and dates and times as text by appearance.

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

var localDatePattern = /^\s*(\d{4})-(\d{2})-(\d{2})\s*$/;
var localDateTimePattern = /^\s*(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?\s*$/;

// A date text without a zone (2016-05-31, 2016-05-31T14:30:00) is local time,
// as XForms reads it and as the calendar gives its days: the script engine
// would read a date alone as UTC midnight, the day before west of UTC. An
// impossible day gives an invalid date. Other texts give null.
function localDate(text) {
    var match = localDatePattern.exec(text) || localDateTimePattern.exec(text);
    if (!match) {
        return null;
    }
    var parts = [];
    for (var i = 1; i <= 6; i++) {
        parts.push(match[i] === undefined ? 0 : Number(match[i]));
    }
    var milliseconds = match[7] === undefined ? 0 : Number((match[7] + "00").substring(0, 3));
    var made = new Date(parts[0], parts[1] - 1, parts[2], parts[3], parts[4], parts[5], milliseconds);
    made.setFullYear(parts[0]);
    if (made.getMonth() !== parts[1] - 1 || made.getDate() !== parts[2] || parts[3] > 23 || parts[4] > 59
            || parts[5] > 59) {
        return new Date(NaN);
    }
    return made;
}

// A date from a number of milliseconds (an instant, as records store
// dates), a date (copied) or a date text: one without a zone in local time,
// one with a zone (a date written as JSON) as the instant it names.
function dateValue(value) {
    if (typeof value === "string") {
        var local = localDate(value);
        if (local) {
            return local;
        }
    }
    return new Date(value);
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
    return dateValue(value);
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
