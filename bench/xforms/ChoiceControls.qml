import QtQuick 2.15

import "../../app/qml/XForms/controls"
import "../../app/qml/XForms/expressions"
import "../../app/qml/XForms/widgets"

// Choice controls over an external choice list of choiceCount items, 100
// categories: a select-one panel whose itemset filters by the answer of
// another question, beside a bare itemset with the same filter; and an
// autocomplete question over the whole list, narrowed on each keystroke.
Item {
    id: bench

    property int choiceCount: 0
    property int categories: 100
    property int changes: 0

    property BenchFormData formData: BenchFormData {}
    property var panelItemset
    property var bareItemset
    property var panelControl
    property var autoControl

    width: 600
    height: 800

    // The form view as the controls and itemsets read it.
    Item {
        id: xform

        property XFormStyle style: XFormStyle {}
        property string language: ""
        property int languageDirection: Qt.LeftToRight
        property bool initializing: false
        property var popoverStackView: null
        property QtObject itemsets: QtObject {
            property var lists: ({})
            function findItems(listName) {
                return lists[listName] || [];
            }
        }

        function textValue(object) {
            return typeof object === "string" ? object : object ? object["#text"] || "" : "";
        }

        function textLookup(object) {
            return textValue(object);
        }

        function mediaValue(object, type) {
            return "";
        }

        function ensureItemVisible(item) {
        }
    }

    Column {
        id: column

        width: bench.width
    }

    Component {
        id: itemsetComponent

        XFormItemset {}
    }

    Component {
        id: select1Component

        XFormSelect1Control {}
    }

    Component {
        id: autoComponent

        XFormSelect1ControlAuto {}
    }

    function field(nodeset) {
        var binding = { "@nodeset": nodeset, "@type": "string" };
        formData.fields[nodeset] = { name: nodeset.split("/").pop(), nodeset: nodeset, binding: binding };
        formData.values[nodeset] = "";
        return binding;
    }

    function makeItemset(answer) {
        return itemsetComponent.createObject(bench, {
            formData: formData,
            formView: xform,
            itemset: {
                "@nodeset": "instance('choices')/root/item[category = " + answer + "]",
                external: true, label: { "@ref": "jr:itext(label)" }, value: { "@ref": "name" }
            }
        });
    }

    // Builds the list and the controls for a number of choices, once per size.
    function setUp(count) {
        if (count === choiceCount) {
            return count;
        }
        [panelControl, autoControl, panelItemset, bareItemset].forEach(function (made) {
            if (made) {
                made.destroy();
            }
        });
        choiceCount = count;
        var items = [];
        for (var i = 0; i < count; i++) {
            items.push({ name: "c" + i, label: "Choice " + i, category: "k" + (i % categories) });
        }
        xform.itemsets.lists.choices = items;
        formData.expressionsList.enabled = true;
        field("/data/category");
        field("/data/bare");
        field("/data/answer");
        field("/data/auto");
        panelItemset = makeItemset("/data/category");
        bareItemset = makeItemset("/data/bare");
        panelControl = select1Component.createObject(column, {
            binding: formData.fields["/data/answer"].binding, formData: formData, items: [], itemset: panelItemset
        });
        autoControl = autoComponent.createObject(column, {
            appearance: "autocomplete", binding: formData.fields["/data/auto"].binding, formData: formData,
            items: items.map(function (item) { return { value: item.name, label: item.label }; })
        });
        return count;
    }

    function nextCategory() {
        changes++;
        return "k" + (changes % categories);
    }

    // One new answer that the panel's filter reads: the itemset filters and
    // the panel makes its radio items anew. Returns the choices shown.
    function panelFilterChange(count) {
        setUp(count);
        formData.setValue(formData.fields["/data/category"].binding, nextCategory());
        return panelControl.selectPanel.controls.length;
    }

    // Peer: the same filter change of an itemset that no control shows.
    function bareFilterChange(count) {
        setUp(count);
        formData.setValue(formData.fields["/data/bare"].binding, nextCategory());
        return bareItemset.filteredItems.length;
    }

    // One keystroke in the autocomplete field: the text grows by a digit
    // (starting again after four), the list opens and narrows.
    function autocompleteKeystroke(count) {
        setUp(count);
        changes++;
        var text = "Choice " + String(changes % 10000).slice(0, 1 + changes % 4);
        autoControl.selectField.textField.text = text;
        return autoControl.items.length;
    }
}
