import QtQuick 2.15

import Terrix.Velkit 1.0

import "XForm.js" as XFormJS
import "XFormCsv.js" as Csv

// The form's named choice lists: the lists of the survey's external choice
// file ("itemsets.csv" in the media folder, one list per value of its
// list_name column) and, for names the file does not list, the secondary
// instances of the form. The file is read once per folder with the
// comma-separated reader of the lookup lists (quoted fields, separators and
// line breaks inside quotes, carriage returns dropped).
Item {
    id: itemsets

    property alias dataFolder: dataFolder
    property string dataFileName: "itemsets.csv"
    readonly property string dataSeparator: ","
    readonly property string listNameColumn: "list_name"
    // Maps without a prototype: list names and column names from the file are
    // plain keys, "__proto__" and "constructor" included.
    property var itemLists: Object.create(null)

    // The folder whose file was read last: the same folder is not read twice.
    property string _loadedPath

    FileFolder {
        id: dataFolder

        onPathChanged: itemsets.loadExternal()
    }

    function loadExternal() {
        if (!dataFolder.path || dataFolder.path === _loadedPath) {
            return;
        }
        var filePath = dataFolder.filePath(dataFileName);
        if (!dataFolder.fileExists(dataFileName)) {
            console.log("Itemsets data file not found:", filePath);
            return;
        }
        _loadedPath = dataFolder.path;
        console.log("Reading itemsets:", filePath);
        var records = Csv.parse(dataFolder.readTextFile(dataFileName), dataSeparator);
        if (records.length === 0) {
            console.log("No data rows");
            return;
        }
        var columns = records[0];
        console.log("# rows", records.length, "columns:", JSON.stringify(columns, undefined, 2));
        for (var r = 1; r < records.length; r++) {
            var values = records[r];
            var row = Object.create(null);
            for (var c = 0; c < values.length; c++) {
                row[columns[c]] = values[c];
            }
            addListRow(row);
        }
    }

    function addListRow(values) {
        var listName = values[listNameColumn];
        if (!(listName > "")) {
            console.log("Skip:", JSON.stringify(values, undefined, 2));
            return;
        }
        values[listNameColumn] = undefined;
        if (!Array.isArray(itemLists[listName])) {
            itemLists[listName] = [];
        }
        itemLists[listName].push(values);
    }

    function columnValue(value) {
        return Csv.columnValue(value);
    }

    function findItems(listName) {
        if (Array.isArray(itemLists[listName])) {
            return itemLists[listName];
        }
        var instance = findInstance(listName);
        if (!instance) {
            console.log("List instance not found:", listName);
            return [];
        }
        var items = XFormJS.childElements(instance.root);
        itemLists[listName] = items;
        return items;
    }

    function findInstance(instanceName) {
        var instances = typeof xform !== "undefined" && xform && xform.instances ? xform.instances : [];
        for (var i = 0; i < instances.length; i++) {
            if (instances[i] && instances[i]["@id"] === instanceName) {
                return instances[i];
            }
        }
        console.error("instance not found:", instanceName);
        return undefined;
    }
}
