.pragma library

// The sign-in button's colours: orange while it signs in, grey while it
// signs out.

function labelColor(signedIn, enabled) {
    if (!enabled)
        return "gray";
    return signedIn ? "dimgray" : "white";
}

function backgroundColor(signedIn, hoveredOrPressed) {
    if (hoveredOrPressed)
        return signedIn ? "darkgray" : "#e36b00";
    return signedIn ? "lightgray" : "#e98d32";
}

function border(signedIn, activeFocus) {
    if (activeFocus)
        return { "width": 2, "color": signedIn ? "darkgray" : "#e36b00" };
    return { "width": 1, "color": "transparent" };
}
