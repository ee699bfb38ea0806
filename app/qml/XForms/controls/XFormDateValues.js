.pragma library

.import "../model/XForm.js" as XFormJS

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

// What a date question stores of a value handed to it: the time of its date
// in milliseconds, or undefined for no value. A calculation that stands in
// for a date question not made yet stores the same.
function storedDate(value, binding) {
    var date = readDate(value, binding);
    return date ? date.getTime() : undefined;
}

// The local midnight of the date's day. The calendar hands out its days at
// noon; a date question's answer is the day itself, as today() is, so a day
// picked compares equal to the same day however it was entered.
function dayOf(date) {
    return new Date(date.getFullYear(), date.getMonth(), date.getDate());
}

// The reason of a setValue call: a missing reason is the form view's (2).
function reasonOf(reason) {
    return reason ? reason : 2;
}
