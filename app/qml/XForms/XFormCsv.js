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

function isBlank(c, separator) {
    return c !== separator && (c === " " || c === "\t" || c === "\f" || c === "\v" || c === "\u00A0");
}

// The records of the text, each a list of field texts, in file order.
function parse(text, separator) {
    var source = text === undefined || text === null ? "" : String(text);
    var sep = separator === undefined || separator === null || String(separator).length === 0
            ? "," : String(separator);
    var records = [];
    var position = source.charAt(0) === byteOrderMark ? 1 : 0;
    var length = source.length;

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
        var scanned = scanRecord(source, position, sep);
        if (!scanned.empty) {
            records.push(scanned.fields);
        }
        position = scanned.next;
    }
    return records;
}

// Reads one record from position, field by field; returns its fields, the
// position after its line end, and whether the line held nothing.
function scanRecord(source, position, sep) {
    var length = source.length;
    var fields = [];
    var i = position;
    var quotedAny = false;
    for (;;) {
        while (i < length && isBlank(source.charAt(i), sep)) {
            i++;
        }
        var value = "";
        if (source.charAt(i) === "\"") {
            quotedAny = true;
            i++;
            var closed = false;
            while (i < length) {
                var c = source.charAt(i);
                if (c === "\"") {
                    if (source.charAt(i + 1) === "\"") {
                        value += "\"";
                        i += 2;
                        continue;
                    }
                    i++;
                    closed = true;
                    break;
                }
                if (c === "\r" && source.charAt(i + 1) === "\n") {
                    i++;
                    continue;
                }
                value += c;
                i++;
            }
            // Text after the closing quote, up to the separator, is kept
            // as it stands (without blanks at its end).
            var rest = "";
            while (closed && i < length && source.substr(i, sep.length) !== sep
                   && source.charAt(i) !== "\n" && source.charAt(i) !== "\r") {
                rest += source.charAt(i);
                i++;
            }
            value += rest.replace(/\s+$/, "");
        } else {
            var start = i;
            while (i < length && source.substr(i, sep.length) !== sep
                   && source.charAt(i) !== "\n" && source.charAt(i) !== "\r") {
                i++;
            }
            value = source.substring(start, i).trim();
        }
        fields.push(value);
        if (i < length && source.substr(i, sep.length) === sep) {
            i += sep.length;
            continue;
        }
        break;
    }
    // The line end: a line feed, a carriage return and line feed, or a lone
    // carriage return.
    if (source.charAt(i) === "\r") {
        i++;
    }
    if (source.charAt(i) === "\n") {
        i++;
    }
    return { fields: fields, next: i, empty: !quotedAny && fields.length === 1 && fields[0].length === 0 };
}
