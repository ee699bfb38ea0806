.pragma library

// The rules of the choice controls that do not depend on items: matching a
// stored name to a choice, the label of a name that matches none, the names
// of a select-multiple value, the narrowing of an autocomplete list and the
// column count of a choice panel.

// Whether a stored name selects a choice: loose comparison, so the number 2
// selects the choice named "2"; no value selects nothing.
function selects(value, choiceValue) {
    return value !== undefined && value !== null && value == choiceValue;
}

// The first choice of a list that the name selects, or undefined.
function findChoice(items, value) {
    if (!Array.isArray(items)) {
        return undefined;
    }
    for (var i = 0; i < items.length; i++) {
        if (items[i] && selects(value, items[i].value)) {
            return items[i];
        }
    }
    return undefined;
}

// Text made safe to stand inside rich text.
function escapeRichText(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// The label of a stored name that matches no choice: the name in grey. The
// name is escaped, so a stored name never becomes markup (an <img> in it
// fetches nothing).
function unmatchedLabel(value) {
    return "<font color=\"grey\">" + escapeRichText(value) + "</font>";
}

// Whether a select-multiple value holds no name: undefined, null, "" or an
// empty list. Any other value, 0 and false included, holds names.
function isNoNames(value) {
    return value === undefined || value === null || value === "" || (Array.isArray(value) && value.length === 0);
}

// The names of a select-multiple value: a list is used as it is; any other
// value is read as a text of names separated by commas, each name trimmed,
// empty names left out.
function names(value) {
    if (isNoNames(value)) {
        return [];
    }
    if (Array.isArray(value)) {
        return value.slice();
    }
    return String(value).split(",").map(function (name) {
        return name.trim();
    }).filter(function (name) {
        return name.length > 0;
    });
}

// The select-multiple value after a choice was checked or unchecked: a
// checked name is appended once, an unchecked one removed; names of no
// choice stay. A value left without names is undefined, never [].
function checkedValue(current, name, checked) {
    var list = names(current);
    var index = list.indexOf(name);
    if (checked && index < 0) {
        list.push(name);
    } else if (!checked && index >= 0) {
        list.splice(index, 1);
    }
    list = list.filter(function (entry) {
        return entry !== undefined && entry !== null;
    });
    return list.length > 0 ? list : undefined;
}

// The names of a select-multiple value that a list of choices offers
// (strict comparison, as the check items compare), in the value's order;
// undefined when none is left.
function offeredNames(value, items) {
    var offered = Array.isArray(items) ? items.map(function (choice) {
        return choice.value;
    }) : [];
    var list = names(value).filter(function (name) {
        return offered.indexOf(name) >= 0;
    });
    return list.length > 0 ? list : undefined;
}

// Whether two select-multiple values hold the same names in the same order.
function sameNames(a, b) {
    return JSON.stringify(names(a)) === JSON.stringify(names(b));
}

// The choices whose label text (labelText(label)) holds the typed text,
// ignoring case, in list order: anywhere when anyMatch, else at its start.
// The empty text keeps every choice.
function matchingChoices(items, text, labelText, anyMatch) {
    if (!Array.isArray(items)) {
        return [];
    }
    var wanted = String(text === undefined || text === null ? "" : text).toLowerCase();
    return items.filter(function (choice) {
        var position = String(labelText(choice.label)).toLowerCase().indexOf(wanted);
        return position === 0 || (anyMatch && position > 0);
    });
}

// The column count that an appearance fixes for a choice panel, or
// undefined where the panel's own rule (columns that fit its width) holds:
// one per choice for "likert", one for "minimal" or no appearance.
function fixedColumns(appearance, choiceCount, singleColumnAppearance) {
    if (appearance === "likert") {
        return Math.max(1, choiceCount);
    }
    if (!(appearance > "") || appearance === singleColumnAppearance) {
        return 1;
    }
    return undefined;
}

