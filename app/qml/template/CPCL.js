.pragma library

// Label jobs in CPCL, the command language of Zebra label printers.
// Nothing here talks to a device: every line goes to one replaceable sender,
// which adds whatever line end the device needs. The library is shared by all
// importers, so the sender installed by the print page is the sender of all.

var dpi = 203;
var pageWidthDots = 384;
var cclKey = "!";

var fontNames = ["Standard", "Script", "OCR-A", "", "Unison", "Manhattan", "MICR", "Warwick"];

// Line height in dots of each resident font, by font number then size number.
var fontHeights = [
    [9, 9, 18, 18, 18, 36, 36],
    [48],
    [12, 24],
    [],
    [47, 94, 45, 90, 180, 270, 360, 450],
    [24, 48, 46, 92],
    [27],
    [24, 48]
];

var sendLine = logLine;

function logLine(text) {
    console.log("CPCL.sendLine:", text);
}

function setSendLine(fn) {
    sendLine = fn;
}

// A missing, zero or empty argument takes the default.
function orDefault(value, defaultValue) {
    return value ? value : defaultValue;
}

// Record data inside a command line: a line break or any other control
// character would end the command early or start a new one, so none is kept.
function inlineText(value) {
    if (value === undefined || value === null)
        return "";
    return String(value).replace(/[\x00-\x1f]/g, "");
}

// Record data printed as lines of their own: one line per line of the text,
// without control characters, and never read by the printer as a command.
function textLines(value) {
    if (typeof value !== "string")
        return [value];
    return value.split(/\r\n|\r|\n/).map(function (line) {
        var clean = inlineText(line);
        return clean.charAt(0) === cclKey ? " " + clean : clean;
    });
}

function sendText(value) {
    textLines(value).forEach(function (line) {
        sendLine(line);
    });
}

function sendCommand(text) {
    sendLine(cclKey + " " + text);
}

function beginPage() {
    sendCommand("U1 BEGIN-PAGE");
}

function endPage() {
    sendCommand("U1 END-PAGE");
}

function startLabel(height, copies) {
    sendCommand("0 " + dpi + " " + dpi + " " + orDefault(height, mmDots(10)) + " " + orDefault(copies, 1));
}

function endLabel() {
    sendLine("PRINT");
}

function fontHeight(font, size) {
    return fontHeights[font][size];
}

function setFont(font, size, height) {
    font = orDefault(font, 0);
    size = orDefault(size, 0);
    var lineHeight = height ? height : fontHeight(font, size);
    if (!lineHeight) {
        console.error("setFont: Invalid font", font, size, height);
        throw new Error("setFont: Invalid font " + font + " " + size);
    }
    sendCommand("U1 SETLP " + font + " " + size + " " + lineHeight);
}

function setBold(boldness) {
    sendCommand("U1 SETBOLD " + orDefault(boldness, 0));
}

function text(font, size, x, y, value) {
    sendLine("TEXT " + font + " " + size + " " + x + " " + y + " " + inlineText(value));
}

function scaleToFit(font, width, height, x, y, value) {
    sendLine("SCALE-TO-FIT " + font + " " + orDefault(width, pageWidthDots) + " " + orDefault(height, mmDots(10)) + " "
             + orDefault(x, 0) + " " + orDefault(y, 0) + " " + inlineText(value));
}

function box(x0, y0, x1, y1, width) {
    sendLine("BOX " + orDefault(x0, 0) + " " + orDefault(y0, 0) + " " + orDefault(x1, pageWidthDots) + " "
             + orDefault(y1, mmDots(10)) + " " + orDefault(width, 2));
}

function printHLine(height) {
    height = orDefault(height, 2);
    startLabel(2 * height);
    box(0, 0, 0, height, height);
    endLabel();
}

function printBarcode(value, style) {
    if (!(value > ""))
        return;
    var type = style ? style.type : undefined;
    if (type === "qr")
        printQRCode(value);
    else if (type === undefined || type === null)
        sendText(value);
    else
        print1DBarcode(value, style);
}

function print1DBarcode(value, style) {
    startLabel(80);
    sendLine("CENTER");
    sendLine("BARCODE-TEXT 7 0 5");
    sendLine("BARCODE 128 1 1 50 0 0 " + inlineText(value));
    sendLine("BARCODE-TEXT OFF");
    endLabel();
}

function printQRCode(value) {
    var data = inlineText(value);
    startLabel(300);
    sendLine("TEXT 7 0 0 0 " + data);
    sendLine("BARCODE QR 0 30 M 2 U 8");
    sendLine("MA," + data);
    sendLine("ENDQR");
    endLabel();
}

function printSurvey(printObject) {
    console.log("Printing...");
    beginPage();
    printHLine(4);
    setBold(0);
    setFont(4, 0);
    sendText(printObject.title);
    (printObject.printFields || []).forEach(function (field) {
        setBold(0);
        setFont(7, 0);
        sendText(field.printLabel + ":");
        setBold(0);
        setFont(7, 1);
        if (field.type === "barcode")
            printBarcode(field.printValue, field.printStyle);
        else
            sendText(field.printValue);
    });
    printHLine(4);
    sendLine();
    endPage();
}

function test() {
    beginPage();
    sendLine("Printer Test");
    sendLine("dpi: " + dpi);
    sendLine("pageWidthDots:" + pageWidthDots);
    endPage();
    sendLine("\x1bh");
    sendLine("\x1bV\x1bh");
}

function reset() {
    sendLine("");
    sendCommand("U1 do \"device.reset\" \"\"");
    sendLine("\x1bh");
}

function dumpFonts() {
    for (var font = 0; font < fontHeights.length; font++) {
        for (var size = 0; size < fontHeights[font].length; size++) {
            setFont(font, size);
            sendLine(font + " " + size + " " + fontNames[font]);
        }
    }
}

function roundDots(dots) {
    return Math.floor(dots + 0.5);
}

function mmDots(mm) {
    return roundDots(mm / 25.4 * dpi);
}

function inchDots(inches) {
    return roundDots(inches * dpi);
}
