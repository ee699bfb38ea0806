.pragma library

.import "../XForm.js" as XFormJS

// Values of the date, date-and-time, time and month-year questions: a date
// from what the form hands a control, or null for no value. A value the date
// parser cannot read is no value, never a NaN stored in the record.
function readDate(value, binding) {
    if (XFormJS.isEmpty(value)) {
        return null;
    }
    var date = XFormJS.parseDate(value);
    if (!isFinite(date.getTime())) {
        console.warn("Not a date:", JSON.stringify(value), "for", binding ? binding["@nodeset"] : "");
        return null;
    }
    return date;
}

// The reason of a setValue call: a missing reason is the form view's (2).
function reasonOf(reason) {
    return reason ? reason : 2;
}
