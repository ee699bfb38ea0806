.pragma library

// The record's tables and rows as plain data. A record (instance) holds one
// row object for the form's table under the table's name; a row holds, under
// each repeat's name, the list of that repeat's rows. Which row of a repeat
// is current is kept by table name in a map of row numbers (indices); the
// functions that only read it take currentIndex(name), so that a caller can
// read its map only when a repeat is reached. A table is the schema's table:
// name, parentNames (the enclosing tables, outermost first) and
// relatedTables.

// Whether the value converts to a finite number ("", null and true do).
function isNumber(value) {
    return isFinite(Number(value));
}

// A row number that can address a list element, or undefined.
function rowNumber(value) {
    var number = Number(value);
    return number >= 0 && Math.floor(number) === number ? number : undefined;
}

// The current row number of a repeat: 0 unless indices holds a number.
function currentRowIndex(indices, name) {
    if (!indices) {
        return 0;
    }
    var index = indices[name];
    return isNumber(index) ? Number(index) : 0;
}

// The element at index of a list of rows, made (with empty rows before it,
// so that the list has no holes) unless noCreate is set.
function listRow(rows, index, noCreate) {
    var row = rows[index];
    if (row !== null && typeof row === "object") {
        return row;
    }
    if (noCreate) {
        return undefined;
    }
    while (rows.length < index) {
        rows.push({});
    }
    rows[index] = {};
    return rows[index];
}

// The list of rows a row holds under name, made unless noCreate is set.
function memberRows(row, name, noCreate) {
    if (!Array.isArray(row[name])) {
        if (noCreate) {
            return undefined;
        }
        row[name] = [];
    }
    return row[name];
}

// The form table's row of the record, made unless noCreate is set.
function rootRow(instance, name, noCreate) {
    var row = instance[name];
    if (row === null || typeof row !== "object") {
        if (noCreate) {
            return undefined;
        }
        row = {};
        instance[name] = row;
    }
    return row;
}

// The row of an enclosing table that holds the rows of the table at depth
// in path: the root row, then the current row of each enclosing repeat.
function enclosingRow(instance, currentIndex, path, depth, noCreate) {
    var row = rootRow(instance, path[0], noCreate);
    for (var i = 1; row && i < depth; i++) {
        var rows = memberRows(row, path[i], noCreate);
        var index = rowNumber(currentIndex(path[i]));
        row = rows && index !== undefined ? listRow(rows, index, noCreate) : undefined;
    }
    return row;
}

// The row of a table: the root table's only row, or row rowIndex (when a
// number; else the current row) of a repeat, found inside the current rows
// of the repeats that enclose it. Made as needed unless noCreate is set.
function tableRow(instance, currentIndex, table, rowIndex, noCreate) {
    var path = table.parentNames.concat([table.name]);
    var parentRow = enclosingRow(instance, currentIndex, path, path.length - 1, noCreate);
    if (path.length === 1 || !parentRow) {
        return parentRow;
    }
    var rows = memberRows(parentRow, table.name, noCreate);
    if (!rows) {
        return undefined;
    }
    var index = rowNumber(isNumber(rowIndex) ? rowIndex : currentIndex(table.name));
    if (index === undefined) {
        console.error("getTableRow:", table.name, "no row", rowIndex);
        return undefined;
    }
    return listRow(rows, index, noCreate);
}

// The list of a repeat's rows inside the current row of the table that
// encloses it; made when missing.
function tableRows(instance, currentIndex, table) {
    var path = table.parentNames.concat([table.name]);
    return memberRows(enclosingRow(instance, currentIndex, path, path.length - 1, false), table.name, false);
}

// Cuts or pads (with empty rows) a list of rows to rowCount rows.
function resizeRows(rows, rowCount) {
    while (rows.length > rowCount) {
        rows.pop();
    }
    while (rows.length < rowCount) {
        rows.push({});
    }
}

// Calls visit(row, rowIndex) for every row of a repeat table held by the
// parent row, with that row made current in indices. Stops at the first
// visit that returns a true value, leaving its row current, and returns
// that value; otherwise the current row number is restored.
function visitRows(indices, table, parentRow, visit) {
    var rows = parentRow && Array.isArray(parentRow[table.name]) ? parentRow[table.name] : [];
    var saved = indices[table.name];
    for (var i = 0; i < rows.length; i++) {
        indices[table.name] = i;
        var result = visit(rows[i], i);
        if (result) {
            return result;
        }
    }
    indices[table.name] = saved;
    return undefined;
}

// Whether a row is null or has no member holding anything but undefined.
function isEmptyRow(row) {
    if (row === null || row === undefined) {
        return true;
    }
    for (var key in row) {
        if (row[key] !== undefined) {
            return false;
        }
    }
    return true;
}
