import QtQml 2.15
import Terrix.Velkit 1.0

import "XFormCsv.js" as Csv

// The survey's lookup lists: comma-separated files in the form's media folder
// that calculations look values up in (pulldata). A list is read on its first
// use and kept for the life of the form; a list that could not be read is
// tried again on its next use.
QtObject {
    id: dataLists

    property FileFolder dataFolder
    // list name → { columns: [column name], data: [row: column name → text] };
    // the map and the rows have no prototype, so names from the files such as
    // "__proto__" or "constructor" are plain keys.
    property var lists: Object.create(null)
    property string dataSeparator: ","
    property bool debug: false

    function getList(listName) {
        var key = String(listName);
        if (Object.prototype.hasOwnProperty.call(lists, key)) {
            return lists[key];
        }
        var list = readList(key);
        if (!list) {
            return list;
        }
        lists[key] = list;
        return list;
    }

    // A list name names a file inside the data folder: an absolute path or a
    // step up ("..") names no list.
    function isListName(listName) {
        var name = String(listName);
        if (name.length === 0 || /^[\/\\]/.test(name) || /^[A-Za-z]:/.test(name)) {
            return false;
        }
        return name.split(/[\/\\]/).indexOf("..") < 0;
    }

    // Reads and parses the list's file every time; the cache is getList's.
    function readList(listName) {
        var fileName = String(listName) + ".csv";
        if (!dataFolder || !isListName(listName) || !dataFolder.fileExists(fileName)) {
            console.error("Itemsets data file not found:", dataFolder ? dataFolder.filePath(fileName) : fileName);
            return null;
        }
        var records = Csv.parse(dataFolder.readTextFile(fileName), dataSeparator);
        var list = { columns: records.length > 0 ? records[0] : [], data: [] };
        var columns = list.columns;
        for (var r = 1; r < records.length; r++) {
            var values = records[r];
            var row = Object.create(null);
            var count = Math.min(values.length, columns.length);
            for (var j = 0; j < count; j++) {
                row[columns[j]] = values[j];
            }
            list.data.push(row);
        }
        if (list.data.length === 0) {
            console.warn("No data rows in:", fileName);
        }
        if (debug) {
            console.log(listName, "columns:", JSON.stringify(list.columns));
            console.log(listName, "rows:", records.length, JSON.stringify(list.data));
        }
        return list;
    }

    function columnValue(value) {
        return Csv.columnValue(value);
    }

    // The first row of a list whose column keyField holds the text key, or
    // null. Each key column is indexed on its first look-up.
    function findRow(list, keyField, key) {
        if (!list || !list.data) {
            return null;
        }
        if (!list.hasOwnProperty("_indexes")) {
            Object.defineProperty(list, "_indexes", { value: Object.create(null) });
        }
        var field = String(keyField);
        var index = list._indexes[field];
        if (!index) {
            index = Object.create(null);
            var rows = list.data;
            for (var i = 0; i < rows.length; i++) {
                var row = rows[i];
                if (Object.prototype.hasOwnProperty.call(row, field)) {
                    var value = row[field];
                    if (!(value in index)) {
                        index[value] = row;
                    }
                }
            }
            list._indexes[field] = index;
        }
        var text = String(key);
        return text in index ? index[text] : null;
    }
}
