.pragma library
.import "../model/XFormNumberText.js" as NumberText

// The rules of the input control's text: validators and lengths by type,
// the stored value of a text, spin steps and the input check.

// The validator pattern, keyboard hints and default maximum length of a
// bind type.
function typeRule(type) {
    switch (type) {
    case "int":
        return { pattern: NumberText.wholeInputPattern, hints: Qt.ImhDigitsOnly, maximumLength: 9 };
    case "decimal":
        return { pattern: NumberText.decimalPattern, hints: Qt.ImhFormattedNumbersOnly, maximumLength: 255 };
    default:
        return { pattern: undefined, hints: Qt.ImhNone, maximumLength: 255 };
    }
}

// The field's maximum length: the target field's length when it is a
// non-empty text of a finite number, else the type's default.
function maximumLength(fieldLength, defaultLength) {
    if (typeof fieldLength === "string" && fieldLength.trim().length > 0) {
        var length = Number(fieldLength);
        if (isFinite(length)) {
            return length;
        }
    }
    return defaultLength;
}

// The value stored for a non-empty text: a number for "int" and "decimal"
// (undefined when the text is no number as the locale reads it, so a
// question never holds NaN or another number than the one shown), else the
// text.
function textValue(text, type, decimalPoint, groupSeparator) {
    if (type === "int" || type === "decimal") {
        return NumberText.numberValue(text, type, decimalPoint, groupSeparator);
    }
    return text;
}

// Whether a text that the field accepted also reads as a value: false for a
// number question's text that is no number in the locale.
function isReadable(text, type, decimalPoint, groupSeparator) {
    if (text.length === 0 || (type !== "int" && type !== "decimal")) {
        return true;
    }
    return NumberText.numberValue(text, type, decimalPoint, groupSeparator) !== undefined;
}

// One spin step of a whole number's text as the locale reads it ("1 075"
// steps to 1076); a text that is no whole number steps to no number.
function wholeSpinStep(text, step, groupSeparator) {
    var number = String(text).length > 0 ? NumberText.numberValue(text, "int", ".", groupSeparator) : 0;
    return { value: number === undefined ? NaN : number + step, decimals: 0 };
}

// One spin step from a text: { value, decimals }. The step scales to the
// last decimal the text shows, and that many decimals are kept.
function spinStep(text, step) {
    text = String(text).replace(",", ".");
    var decimals = 0;
    var point = text.indexOf(".");
    if (point >= 0) {
        decimals = text.length - point - 1;
    }
    var increment = decimals > 0 ? step * Math.pow(10, -decimals) : step;
    return { value: Number(text) + increment, decimals: decimals };
}

// Whether a relevant question's input fails the check before saving: text
// that the validator or mask rejects, except an empty text (without a mask,
// or with one on a question that is not required).
function inputFails(acceptable, inputMask, text, required) {
    if (acceptable) {
        return false;
    }
    var filled = inputMask ? text.replace(/[^0-9A-Za-z\u00C0-\uFFFF]/g, "").length > 0 : text.length > 0;
    if (!inputMask) {
        return filled;
    }
    return required || filled;
}

// Whether a text reads right to left: its first strong character is from a
// right-to-left script.
function isRightToLeft(text) {
    var match = /[A-Za-z\u00C0-\u058F\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/.exec(text);
    return !!match && /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/.test(match[0]);
}
