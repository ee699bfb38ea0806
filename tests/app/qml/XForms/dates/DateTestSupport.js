.pragma library

// Finding the parts of calendars and pickers that their styles make.

// Every item below `item` (visual children, depth first) for which `test`
// holds.
function findAll(item, test) {
    var found = [];
    (function walk(node) {
        for (var i = 0; i < node.children.length; i++) {
            var child = node.children[i];
            if (test(child)) {
                found.push(child);
            }
            walk(child);
        }
    })(item);
    return found;
}

function findNamed(item, name) {
    var found = findAll(item, function (child) { return child.objectName === name; });
    return found.length > 0 ? found[0] : null;
}

// The cell of a calendar's grid that shows the local day of `date`.
function dayCell(calendar, date) {
    var cells = findAll(calendar, function (child) {
        return child.__date instanceof Date
                && child.__date.getFullYear() === date.getFullYear()
                && child.__date.getMonth() === date.getMonth()
                && child.__date.getDate() === date.getDate();
    });
    return cells.length > 0 ? cells[0] : null;
}

// The texts of all text items below `item`.
function texts(item) {
    return findAll(item, function (child) {
        return typeof child.text === "string" && child.elide !== undefined;
    }).map(function (child) { return child.text; });
}

function sameDay(a, b) {
    return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}
