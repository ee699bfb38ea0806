.pragma library
.import "XFormTypes.js" as Types
.import "XFormDates.js" as Dates

// The record as people read it, on plain data: the print object of a row
// (its printable fields with labels, styles and values formatted for
// printing) and the one-line snippet of the record.

// The form's title and the printable fields of a row.
function printObject(table, data, title) {
    var printFields = [];
    table.fields.forEach(function (field) {
        if (!field.print) {
            return;
        }
        var style = parsePrintStyle(field.printStyle);
        var printValue = printFormatValue(data[field.name], field, style);
        if (style.skipBlank && printValue === "") {
            return;
        }
        printFields.push({
            "name": field.name,
            "printLabel": field.label,
            "printStyle": style,
            "printValue": printValue,
            "type": field.type,
            "value": data[field.name]
        });
    });
    return {
        "printFields": printFields,
        "title": title
    };
}

// "name: value; name: value" read into an object of texts.
function parsePrintStyle(styleText) {
    var style = {};
    if (!(styleText > "")) {
        return style;
    }
    String(styleText).split(";").forEach(function (parameter) {
        var parts = parameter.split(":");
        if (parts.length < 2) {
            return;
        }
        var name = parts[0].trim();
        var value = parts[1].trim();
        if (name && value) {
            style[name] = value;
        }
    });
    return style;
}

// Dates, date-times and times in the long format of the default locale;
// other values unchanged.
function printFormatValue(value, field, style) {
    if (value === undefined || value === null) {
        return "";
    }
    switch (field.type) {
    case "date":
        return Qt.formatDate(Dates.dateValue(value), Qt.DefaultLocaleLongDate);
    case "dateTime":
        return Qt.formatDateTime(Dates.dateValue(value), Qt.DefaultLocaleLongDate);
    case "time":
        return Qt.formatTime(Dates.dateValue(value), Qt.DefaultLocaleLongDate);
    }
    return value;
}

// Locale.ShortFormat, which a library script cannot name.
var kLocaleShortFormat = 1;

// The snippet of a row without an instance-name calculation: the snippet
// expression with its ${name} placeholders filled, else the first five
// plain values as "name:value"; dates as the locale's short date.
function snippetText(table, row, snippetExpression, locale) {
    var copy = JSON.parse(JSON.stringify(row || {})) || {};
    table.fields.forEach(function (field) {
        var value = copy[field.name];
        if (!value) {
            return;
        }
        switch (field.type) {
        case "date":
            copy[field.name] = Dates.dateValue(value).toLocaleDateString(locale, kLocaleShortFormat);
            break;
        case "dateTime":
            copy[field.name] = Qt.formatDateTime(Dates.dateValue(value));
            break;
        case "time":
            copy[field.name] = Qt.formatTime(Dates.dateValue(value));
            break;
        }
    });

    if (snippetExpression > "") {
        return Types.replacePlaceholders(snippetExpression, copy);
    }

    var pairs = [];
    var names = Object.keys(copy);
    for (var i = 0; i < names.length && pairs.length < 5; i++) {
        var member = copy[names[i]];
        if (member !== null && member !== undefined && typeof member !== "object") {
            pairs.push(names[i] + ":" + member.toString());
        }
    }
    return pairs.length > 0 ? pairs.join(", ") : qsTr("<No data values>");
}
