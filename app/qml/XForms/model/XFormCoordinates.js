.pragma library

// Latitudes and longitudes as text in the notations of the map settings,
// and geopoint, geotrace and geoshape values read from text.

// The notations of latitudes and longitudes.
var options = {
    coords: {
        north: "N",
        south: "S",
        east: "E",
        west: "W",
        longPrecision: 6,
        shortPrecision: 3,
        minutesPrecision: 6,
        secondsPrecision: 3
    }
};

function formatLatitude(latitude, coordinateFormat) {
    return formatCoordinate(latitude, coordinateFormat, options.coords.north, options.coords.south);
}

function formatLongitude(longitude, coordinateFormat) {
    return formatCoordinate(longitude, coordinateFormat, options.coords.east, options.coords.west);
}

// "dd", "d", "dmm" and "dm" name their notations; anything else is degrees,
// minutes and seconds.
function formatCoordinate(value, coordinateFormat, pos, neg) {
    switch (coordinateFormat) {
    case "dd":
        return dd(value, pos, neg, options.coords.longPrecision);
    case "d":
        return dd(value, pos, neg, options.coords.shortPrecision);
    case "dmm":
        return dmm(value, pos, neg);
    case "dm":
        return dm(value, pos, neg);
    default:
        return dms(value, pos, neg);
    }
}

function hemisphere(value, pos, neg) {
    return value < 0 ? neg : pos;
}

function dd(value, pos, neg, precision) {
    return Math.abs(value).toFixed(precision) + "\u00b0" + hemisphere(value, pos, neg);
}

// The sexagesimal notations round the value once, in their smallest unit, and
// then split it, so that a rounding up carries into the minutes and degrees
// (12.9999 in whole minutes is 13°0', never 12°60').
function sexagesimal(value, unitsPerDegree) {
    var units = Math.round(Math.abs(value) * unitsPerDegree);
    var degrees = Math.floor(units / unitsPerDegree);
    return { degrees: degrees, rest: units - degrees * unitsPerDegree };
}

function dm(value, pos, neg) {
    var parts = sexagesimal(value, 60);
    return parts.degrees + "\u00b0" + parts.rest + "'" + hemisphere(value, pos, neg);
}

function dmm(value, pos, neg) {
    var scale = Math.pow(10, options.coords.minutesPrecision);
    var parts = sexagesimal(value, 60 * scale);
    return parts.degrees + "\u00b0" + (parts.rest / scale).toFixed(options.coords.minutesPrecision) + "'"
            + hemisphere(value, pos, neg);
}

function dms(value, pos, neg) {
    var scale = Math.pow(10, options.coords.secondsPrecision);
    var parts = sexagesimal(value, 3600 * scale);
    var minutes = Math.floor(parts.rest / (60 * scale));
    var seconds = (parts.rest - minutes * 60 * scale) / scale;
    return parts.degrees + "\u00b0" + minutes + "'" + seconds.toFixed(options.coords.secondsPrecision) + "\""
            + hemisphere(value, pos, neg);
}

// A geopoint text "latitude longitude [altitude [accuracy]]" read into a
// coordinate object; isValid tells whether a usable position was read.
function parseCoordinate(text) {
    var coordinate = {
        latitude: NaN,
        longitude: NaN,
        altitude: NaN,
        horizontalAccuracy: NaN,
        isValid: false
    };
    if (!text) {
        return coordinate;
    }
    var values = [];
    var parts = String(text).split(" ");
    for (var i = 0; i < parts.length; i++) {
        var part = String(parts[i]).trim();
        if (part.length === 0) {
            continue;
        }
        var number = Number(part);
        if (!isNaN(number)) {
            values.push(number);
        }
    }
    if (values.length < 2) {
        console.log("Insufficient values:", text, JSON.stringify(values));
        return coordinate;
    }
    if (!(values[0] >= -90 && values[0] <= 90 && values[1] >= -180 && values[1] <= 180)) {
        console.log("Invalid lat/lon values:", text, JSON.stringify(values));
        return coordinate;
    }
    coordinate.latitude = values[0];
    coordinate.longitude = values[1];
    coordinate.isValid = true;
    if (values.length > 2) {
        coordinate.altitude = values[2];
    }
    if (values.length > 3) {
        coordinate.horizontalAccuracy = values[3];
    }
    return coordinate;
}

// The valid points of a trace or shape text ("point;point;..."), in order.
function parsePoly(text) {
    var points = [];
    if (!text) {
        return points;
    }
    String(text).split(";").forEach(function (piece) {
        var pointText = String(piece).trim();
        if (pointText.length === 0) {
            return;
        }
        var coordinate = parseCoordinate(pointText);
        if (coordinate.isValid) {
            points.push(coordinate);
        }
    });
    return points;
}

// The first member of the object, in the order of names, that holds a finite
// number or a numeric text.
function firstCoordinateValue(object, names) {
    for (var i = 0; i < names.length; i++) {
        var value = object[names[i]];
        if (value === null || value === undefined || typeof value === "boolean") {
            continue;
        }
        if (typeof value === "string" && value.trim().length === 0) {
            continue;
        }
        if (isFinite(value)) {
            return value;
        }
    }
    return undefined;
}

// The geopoint text of a point object, whichever member names it uses;
// undefined without a usable latitude or longitude.
function toCoordinateString(coordinate) {
    if (coordinate === null || typeof coordinate !== "object") {
        return undefined;
    }
    var latitude = firstCoordinateValue(coordinate, ["y", "latitude", "lat"]);
    var longitude = firstCoordinateValue(coordinate, ["x", "longitude", "lon"]);
    if (latitude === undefined || longitude === undefined) {
        return undefined;
    }
    var altitude = firstCoordinateValue(coordinate, ["z", "altitude", "alt"]);
    var accuracy = firstCoordinateValue(coordinate, ["horizontalAccuracy", "accuracy"]);
    var text = String(latitude) + " " + String(longitude);
    if (altitude !== undefined || accuracy !== undefined) {
        text += " " + (altitude !== undefined ? String(altitude) : "0");
    }
    if (accuracy !== undefined) {
        text += " " + String(accuracy);
    }
    return text;
}
