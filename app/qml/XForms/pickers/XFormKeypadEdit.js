.pragma library

// What a number keypad key does to a text. With an input mask the keys edit
// only the digits; the mask puts its separators back.
function applyKey(text, key, keyText, masked) {
    var copy = masked ? text.replace(/\D/g, "").trim() : text;
    switch (key) {
    case Qt.Key_plusminus:
        return copy.charAt(0) === "-" ? copy.substring(1) : "-" + copy;
    case Qt.Key_Delete:
        return text.length > 0 ? copy.substring(0, copy.length - 1) : copy;
    case Qt.Key_Period:
        return copy.indexOf(".") >= 0 ? copy : copy + ".";
    default:
        return copy + keyText;
    }
}
