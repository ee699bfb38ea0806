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

// Where the unquoted text from position ends: at the separator, a line
// break or the end of the text.
function fieldEnd(source, position, sep) {
    var length = source.length;
    var first = sep.charCodeAt(0);
    for (var i = position; i < length; i++) {
        var c = source.charCodeAt(i);
        if (c === 10 || c === 13 || (c === first && source.substr(i, sep.length) === sep)) {
            return i;
        }
    }
    return length;
}

// The closing quote of a quoted field whose text starts at position: the
// first quote not doubled. A field that runs to the end of the text closes at
// its last doubled quote instead, the text after it read as unquoted; -1 when
// there is no quote to close it.
function closingQuote(source, position) {
    var lastPair = -1;
    var at = source.indexOf("\"", position);
    while (at >= 0) {
        if (source.charAt(at + 1) !== "\"") {
            return at;
        }
        lastPair = at;
        at = source.indexOf("\"", at + 2);
    }
    return lastPair;
}

// Reads one record from position, field by field; returns its fields, the
// position after its line end, and whether the line held nothing. Fields are
// scanned by hand, so a quoted field may be as long as the text.
function scanRecord(source, position, sep) {
    var fields = [];
    var quotedAny = false;
    var length = source.length;
    // Blanks before an opening quote are skipped, unless they separate.
    var blanks = sep === "\t" ? " " : (sep === " " ? "\t" : " \t");
    for (;;) {
        var start = position;
        while (start < length && blanks.indexOf(source.charAt(start)) >= 0) {
            start++;
        }
        var closing = source.charAt(start) === "\"" ? closingQuote(source, start + 1) : -1;
        var value;
        var end;
        if (closing >= 0) {
            quotedAny = true;
            value = source.substring(start + 1, closing);
            if (value.indexOf("\"") >= 0) {
                value = value.replace(/""/g, "\"");
            }
            if (value.indexOf("\r") >= 0) {
                value = value.replace(/\r\n/g, "\n");
            }
            end = fieldEnd(source, closing + 1, sep);
            value += source.substring(closing + 1, end).replace(/\s+$/, "");
        } else {
            // A quote that is never closed is read as text.
            end = fieldEnd(source, position, sep);
            value = source.substring(position, end).trim();
        }
        fields.push(value);

        var separated = source.substr(end, sep.length) === sep;
        if (separated) {
            position = end + sep.length;
        } else if (source.substr(end, 2) === "\r\n") {
            position = end + 2;
        } else {
            position = Math.min(end + 1, length);
        }
        if (!separated || position >= length) {
            if (separated) {
                fields.push("");
            }
            break;
        }
    }
    return { fields: fields, next: position, empty: !quotedAny && fields.length === 1 && fields[0].length === 0 };
}
