.pragma library

// Colours compared as colours, whatever form (name, "#rrggbb", Qt.rgba) each
// side is written in.
function same(actual, expected) {
    return Qt.colorEqual(actual, expected);
}

function describe(actual, expected) {
    return "colour " + actual + " is not " + expected;
}
