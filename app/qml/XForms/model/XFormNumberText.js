.pragma library

// The one reading of a typed number, shared by the number questions and the
// typed coordinates of a location, so that a text means the same number
// wherever it is typed.

var integerPattern = /^[-]?\d+$/;
// What a whole-number field lets through as it is typed: digits with marks
// between them, so that "10,75" stays as typed and is refused; held back
// by the field, the comma would leave 1075. The marks are written as
// characters, not escapes, as the field's validator reads the pattern's
// source.
var wholeInputPattern = new RegExp("^[-]?\\d+([.,'\u2019 \u00a0\u202f]\\d+)*$");
// A comma passes as well as a point, so that a text typed with the wrong
// decimal mark is seen, and refused, as typed: a comma dropped on the way
// would turn "4,25" into 425.
var decimalPattern = /^[-]?(([.,]\d+)|(\d+([.,]\d+)?))$/;
var pointDecimalPattern = /^[-]?((\.\d+)|(\d+(\.\d+)?))$/;

// The separators a whole number may be grouped with: the locale's own,
// and a plain blank where that is a no-break one (what the keyboard types
// for it). None where the locale groups with a point or a comma: the point
// is the form's decimal point and the comma a decimal mark in many
// locales, so "1.075" could be 1.075 as well as 1075.
function groupSeparators(groupSeparator) {
    if (typeof groupSeparator !== "string" || groupSeparator.length !== 1 || /[.,\d-]/.test(groupSeparator)) {
        return [];
    }
    return groupSeparator === "\u00a0" || groupSeparator === "\u202f" ? [groupSeparator, " "] : [groupSeparator];
}

// A whole number's text without its group separators when it is grouped
// as the locale writes numbers (groups of three digits after the first
// one to three); any other text as it is.
function ungrouped(text, groupSeparator) {
    var separators = groupSeparators(groupSeparator);
    if (separators.length === 0) {
        return text;
    }
    var marks = separators.map(function (mark) {
        return mark.replace(/[\\\]\[^]/g, "\\$&");
    }).join("");
    if (!new RegExp("^-?\\d{1,3}([" + marks + "]\\d{3})+$").test(text)) {
        return text;
    }
    return text.replace(new RegExp("[" + marks + "]", "g"), "");
}

// The number a text of an "int" or "decimal" question stands for, exactly as
// it reads, or undefined. A point is a decimal point everywhere (it is the
// form's own notation); a comma only where the locale's decimal point is a
// comma, and only once. A whole number may be grouped as the locale groups
// ("1 075" in French), never with a point or a comma.
function numberValue(text, type, decimalPoint, groupSeparator) {
    var written = String(text);
    if (type === "decimal" && decimalPoint === "," && written.indexOf(".") < 0) {
        written = written.replace(",", ".");
    }
    if (type === "int") {
        written = ungrouped(written, groupSeparator);
    }
    var pattern = type === "int" ? integerPattern : pointDecimalPattern;
    if (!pattern.test(written)) {
        return undefined;
    }
    var number = Number(written);
    return isFinite(number) ? number : undefined;
}

// Longer than any degrees a double holds to the last digit, and than anyone
// types: such a text is a slip or a paste of something else.
var degreesMaximumLength = 32;

// A typed coordinate in degrees, read as a decimal question reads its text,
// or undefined when the text is no number, is overlong or lies beyond
// ±limit.
function degreesValue(text, limit, decimalPoint) {
    var written = String(text);
    if (written.length > degreesMaximumLength) {
        return undefined;
    }
    var degrees = numberValue(written, "decimal", decimalPoint);
    return degrees !== undefined && Math.abs(degrees) <= limit ? degrees : undefined;
}

// A number as the user would type it: up to eight decimals (about a
// millimetre in degrees), no exponent, and the locale's decimal mark.
function decimalText(number, decimalPoint) {
    var text = number.toFixed(8).replace(/\.?0+$/, "");
    return decimalPoint === "," ? text.replace(".", ",") : text;
}
