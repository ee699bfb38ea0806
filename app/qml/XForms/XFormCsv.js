.pragma library

// Comma-separated text as surveys ship it (RFC 4180, read leniently): records
// end at a line feed, a carriage return and line feed, or a lone carriage
// return; a field in double quotes may hold the separator, line breaks and
// doubled quotes (each standing for one quote); blanks around a field are
// dropped, those inside its quotes kept; empty lines are skipped; a
// byte-order mark at the start is ignored.

var byteOrderMark = "\uFEFF";

// The text of one field as written in the file: a quoted field gives the
// text between its quotes with doubled quotes made single, any other the
// field without blanks around it.
function columnValue(value) {
    var text = String(value).trim();
    if (text.length >= 2 && text.charAt(0) === "\"" && text.charAt(text.length - 1) === "\"") {
        return text.substring(1, text.length - 1).replace(/""/g, "\"");
    }
    return text;
}

// The records of the text, each a list of field texts, in file order.
function parse(text, separator) {
    var source = text === undefined || text === null ? "" : String(text);
    var sep = separator === undefined || separator === null || String(separator).length === 0
            ? "," : String(separator);
    var records = [];
    var position = source.charAt(0) === byteOrderMark ? 1 : 0;
    var length = source.length;
    var scanner = null;

    while (position < length) {
        var lineEnd = source.indexOf("\n", position);
        if (lineEnd < 0) {
            lineEnd = length;
        }
        var line = source.substring(position, lineEnd);
        if (line.charAt(line.length - 1) === "\r") {
            line = line.substring(0, line.length - 1);
        }
        if (line.indexOf("\"") < 0 && line.indexOf("\r") < 0) {
            // The common line: no quotes, no carriage return inside.
            if (line.trim().length > 0) {
                var fields = line.split(sep);
                for (var i = 0; i < fields.length; i++) {
                    fields[i] = fields[i].trim();
                }
                records.push(fields);
            }
            position = lineEnd + 1;
            continue;
        }
        if (!scanner) {
            scanner = fieldPattern(sep);
        }
        var scanned = scanRecord(source, position, sep, scanner);
        if (!scanned.empty) {
            records.push(scanned.fields);
        }
        position = scanned.next;
    }
    return records;
}

function escapeForPattern(text) {
    return text.replace(/[\\^$.*+?()[\]{}|\/-]/g, "\\$&");
}

// One field and what ends it. Groups: 1 the text inside quotes, 2 text after
// the closing quote, 3 an unquoted field, 4 the separator or line end ("" at
// the end of the text). A quote that is never closed is read as text.
function fieldPattern(sep) {
    var escaped = escapeForPattern(sep);
    var plain = sep.length === 1 ? "[^" + escaped + "\\r\\n]" : "(?:(?!" + escaped + ")[^\\r\\n])";
    // Blanks before an opening quote are skipped, unless they separate.
    var blanks = sep === "\t" ? "[ ]*" : (sep === " " ? "[\\t]*" : "[ \\t]*");
    return new RegExp("(?:" + blanks + "\"((?:[^\"]|\"\")*)\"(" + plain + "*)|(" + plain + "*))"
                      + "(" + escaped + "|\\r\\n|\\n|\\r|$)", "g");
}

// Reads one record from position, field by field; returns its fields, the
// position after its line end, and whether the line held nothing.
function scanRecord(source, position, sep, pattern) {
    var fields = [];
    var quotedAny = false;
    pattern.lastIndex = position;
    for (;;) {
        var match = pattern.exec(source);
        var value;
        if (typeof match[1] === "string") {
            quotedAny = true;
            value = match[1];
            if (value.indexOf("\"") >= 0) {
                value = value.replace(/""/g, "\"");
            }
            if (value.indexOf("\r") >= 0) {
                value = value.replace(/\r\n/g, "\n");
            }
            if (match[2].length > 0) {
                value += match[2].replace(/\s+$/, "");
            }
        } else {
            value = match[3].trim();
        }
        fields.push(value);
        position = match.index + match[0].length;
        if (match[4] !== sep || position >= source.length) {
            if (match[4] === sep) {
                fields.push("");
            }
            break;
        }
        pattern.lastIndex = position;
    }
    return { fields: fields, next: position, empty: !quotedAny && fields.length === 1 && fields[0].length === 0 };
}
