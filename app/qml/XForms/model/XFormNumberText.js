.pragma library

// The one reading of a typed number, shared by the number questions and the
// typed coordinates of a location, so that a text means the same number
// wherever it is typed.

var integerPattern = /^[-]?\d+$/;
// A comma passes as well as a point, so that a text typed with the wrong
// decimal mark is seen, and refused, as typed: a comma dropped on the way
// would turn "4,25" into 425.
var decimalPattern = /^[-]?(([.,]\d+)|(\d+([.,]\d+)?))$/;
var pointDecimalPattern = /^[-]?((\.\d+)|(\d+(\.\d+)?))$/;

// The number a text of an "int" or "decimal" question stands for, exactly as
// it reads, or undefined. A point is a decimal point everywhere (it is the
// form's own notation); a comma only where the locale's decimal point is a
// comma, and only once.
function numberValue(text, type, decimalPoint) {
    var written = String(text);
    if (type === "decimal" && decimalPoint === "," && written.indexOf(".") < 0) {
        written = written.replace(",", ".");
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
