import QtQml 2.15
import Terrix.Velkit 1.0

import "../../app/qml/XForms/expressions"
import "../../app/qml/XForms/model"
import "../../app/qml/XForms/model/XFormCsv.js" as Csv

// A select question over a 10,000-item external choice list filtered by the
// answer of another question, and a 100,000-row lookup list that
// calculations read with pulldata. Each has a peer that does the same work
// the plain way, for the ratios.
QtObject {
    id: bench

    property int choiceCount: 10000
    property int categories: 100
    property int lookupRows: 100000
    property int lookupsPerRound: 1000

    property BenchFormData formData: BenchFormData {}
    property var itemset
    property int keystrokes: 0
    property var choiceItems: []

    property var lookupExpression
    // The list's text with a quoted name on every line, and without quotes.
    property string lookupText
    property string plainLookupText
    property int lookupRound: 0

    // The names by which the form engine reaches the open form.
    property QtObject formView: QtObject {
        id: xform
        property string language: ""
        property QtObject itemsets: QtObject {
            property var lists: ({})
            function findItems(listName) {
                return lists[listName] || [];
            }
        }
    }

    property XFormDataLists lookupLists: XFormDataLists {
        id: dataLists
    }

    property Component itemsetComponent: Component {
        XFormItemset {}
    }

    property Component expressionComponent: Component {
        XFormExpression {}
    }

    function field(nodeset, type) {
        var made = { name: nodeset.split("/").pop(), nodeset: nodeset, binding: { "@nodeset": nodeset, "@type": type } };
        formData.fields[nodeset] = made;
        formData.values[nodeset] = "";
        return made;
    }

    // --- Choices filtered on each keystroke --------------------------------------

    function buildChoices() {
        field("/data/category", "string");
        var items = [];
        for (var i = 0; i < choiceCount; i++) {
            items.push({ name: "c" + i, label: "Choice " + i, "label::Other": "Wahl " + i,
                         category: "k" + (i % categories) });
        }
        choiceItems = items;
        xform.itemsets.lists.choices = items;
        itemset = itemsetComponent.createObject(bench, {
            formData: formData,
            itemset: {
                "@nodeset": "instance('choices')/root/item[category = /data/category]",
                external: true, label: { "@ref": "jr:itext(label)" }, value: { "@ref": "name" }
            }
        });
        formData.expressionsList.enabled = true;
        return items.length;
    }

    function nextCategory() {
        keystrokes++;
        return "k" + (keystrokes % categories);
    }

    // One keystroke: the answer the filter reads is stored, and the list is
    // filtered again through the expression list. Returns the choices offered.
    function keystroke() {
        formData.setValue(formData.fields["/data/category"].binding, nextCategory());
        return itemset.filteredItems.length;
    }

    // Peer: the filter's translation handed to the script engine in a scope
    // of the item's fields, as an evaluation by the engine would run it.
    function keystrokeByScript() {
        var test = new Function("item", "with (item) { return " + "category == '" + nextCategory() + "'; }");
        return filterWith(test).length;
    }

    // Peer: a hand-written predicate, the least that filtering costs.
    function keystrokeByHand() {
        var value = nextCategory();
        return filterWith(function (item) { return item.category == value; }).length;
    }

    function filterWith(test) {
        var choices = [];
        for (var i = 0; i < choiceItems.length; i++) {
            var item = choiceItems[i];
            if (test(item)) {
                choices.push({ value: item.name, label: item.label });
            }
        }
        return choices;
    }

    // --- Look-ups in a 100,000-row list ----------------------------------------

    function buildLookups() {
        var lines = ["code,name,price"];
        var plainLines = ["code,name,price"];
        for (var i = 0; i < lookupRows; i++) {
            lines.push(i + ",\"Item " + i + ", standard\"," + (i % 997));
            plainLines.push(i + ",Item " + i + " standard," + (i % 997));
        }
        lookupText = lines.join("\r\n") + "\r\n";
        plainLookupText = plainLines.join("\r\n") + "\r\n";
        var folder = Velkit.fileFolder(Velkit.temporaryFolder.path + "/xforms-bench-" + Velkit.createUuidString(2));
        folder.makeFolder();
        folder.writeTextFile("codes.csv", lookupText);
        dataLists.dataFolder = folder;
        field("/data/key", "int");
        lookupExpression = expressionComponent.createObject(bench, {
            expression: "pulldata('codes', 'name', 'code', /data/key)",
            getValue: function (nodeset) { return formData.values[nodeset]; }
        });
        // The first look-up reads the list; readLookupList measures that.
        formData.values["/data/key"] = 0;
        return lookupExpression.evaluate() === "Item 0, standard" ? lookupRows : 0;
    }

    function nextKey(k) {
        return (k * 7919 + lookupRound * 104729) % lookupRows;
    }

    // 1,000 calculations that look a number key up in the list.
    function lookups() {
        lookupRound++;
        var found = 0;
        for (var k = 0; k < lookupsPerRound; k++) {
            formData.values["/data/key"] = nextKey(k);
            if (lookupExpression.evaluate() !== "") {
                found++;
            }
        }
        return found;
    }

    // Peer: each key searched row by row from the start of the list.
    function lookupsByScan() {
        lookupRound++;
        var rows = dataLists.getList("codes").data;
        var found = 0;
        for (var k = 0; k < lookupsPerRound; k++) {
            var key = String(nextKey(k));
            for (var i = 0; i < rows.length; i++) {
                if (rows[i].code === key) {
                    found++;
                    break;
                }
            }
        }
        return found;
    }

    function textOf(quoted) {
        return quoted ? lookupText : plainLookupText;
    }

    // Reading the list: the file's text parsed into rows.
    function parseList(quoted) {
        return Csv.parse(textOf(quoted), ",").length;
    }

    // Peer: splitting at line ends and separators, which reads quoted
    // separators wrongly.
    function parseListBySplit(quoted) {
        var lines = textOf(quoted).split("\n");
        var records = [];
        for (var i = 0; i < lines.length; i++) {
            records.push(lines[i].split(",").map(function (value) { return value.trim(); }));
        }
        return records.length;
    }
}
