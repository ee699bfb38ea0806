.pragma library

// The progress overlay's estimate in words. The translated pieces come from
// the overlay, which owns their translation context.

// "N minutes" from 60 seconds on (the whole minutes plus one), "N seconds"
// below, "" for 1 second or less.
function niceSeconds(seconds, minutesSuffix, secondsSuffix) {
    if (!(seconds > 1))
        return "";
    var minutes = Math.round(seconds / 60 + 0.5);
    if (minutes > 1)
        return minutes + minutesSuffix;
    return seconds + secondsSuffix;
}
