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
