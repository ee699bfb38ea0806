.pragma library
.import "XFormTypes.js" as Types

// The rules by which the form view fills in values, on plain data: the
// preloads of a new record or row, which values handed in are applied, the
// files an attachment field may take, and the end timestamps written when
// a record is finished.

// The preload value of a field, or undefined: "today" dates and "start" or
// "end" timestamps take now (milliseconds), "property" a device or user
// property (property(name)), "uid" a new unique id (newUid()).
function preloadValue(field, now, property, newUid) {
    switch (field.preload) {
    case "date":
        return field.preloadParams === "today" ? now : undefined;
    case "timestamp":
        return field.preloadParams === "start" || field.preloadParams === "end" ? now : undefined;
    case "property":
        return property(field.preloadParams);
    case "uid":
        return newUid();
    }
    return undefined;
}

// Modes of setValues.
var kApplyFilled = 0;
var kFillEmpty = 1;
var kApplyAll = 2;

// Whether a value handed in is applied to a field whose value current()
// gives: mode 1 fills only empty fields; mode 2 applies empty values too
// (clearing their questions); any other mode applies every non-empty value.
function appliesValue(value, mode, current) {
    if (mode !== kApplyAll && Types.isEmpty(value)) {
        return false;
    }
    if (mode === kFillEmpty && !Types.isEmpty(current())) {
        return false;
    }
    return true;
}

// Whether a value may go into an attachment field: a bare file name that
// exists in the attachments folder (fileExists(name)), or no value. Values
// handed in from outside (no mode 2, not loading a saved record) never set
// attachments.
function acceptsAttachment(value, mode, initializing, fileExists) {
    if (!initializing && mode !== kApplyAll) {
        return false;
    }
    if (typeof value !== "string" || value.length === 0) {
        return Types.isEmpty(value);
    }
    return !/[\/\\:]/.test(value) && value !== "." && value !== ".." && fileExists(value);
}

// Whether the field takes the time the record is finished.
function isEndTimestamp(field) {
    return field.preload === "timestamp" && field.preloadParams === "end";
}
