import QtQuick 2.15
import QtTest 1.15

import "../../../../app/qml/XForms/controls"
import "../XForms/standins"

// The combo box presentation of a select-one question on the stand-in form
// view: the blank entry, values from outside, the user's choice, new choice
// lists, languages and read-only binds.
Item {
    id: root

    width: 400
    height: 300

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent

        function textValue(object) {
            if (!object) {
                return "";
            }
            return typeof object === "string" ? object : object["#text"] + (language > "" ? "@" + language : "");
        }
    }

    TestCase {
        id: testCase

        name: "XFormComboBoxControl"
        when: windowShown

        Component {
            id: formDataComponent

            FormDataStandIn {}
        }

        Component {
            id: comboComponent

            XFormComboBoxControl {}
        }

        QtObject {
            id: itemset

            property var filteredItems: []
        }

        readonly property var choices: [
            { label: { "#text": "One" }, value: "1" },
            { label: { "#text": "Two" }, value: "2" },
            { label: { "#text": "Three" }, value: "3" }
        ]

        function make(bind, properties) {
            var formData = createTemporaryObject(formDataComponent, testCase);
            var binding = Object.assign({ "@nodeset": "/data/q", "@type": "select1" }, bind || {});
            formData.addField(binding);
            var combo = createTemporaryObject(comboComponent, root, Object.assign({
                binding: binding, formData: formData, items: testCase.choices
            }, properties || {}));
            return { combo: combo, formData: formData };
        }

        function init() {
            xform.language = "";
            xform.initializing = false;
            itemset.filteredItems = [];
        }

        function test_blankEntry_data() {
            return [
                { tag: "not required", bind: {}, count: 4, first: "<Blank>" },
                { tag: "required", bind: { "@required": "true()" }, count: 3, first: "One" }
            ];
        }

        // Made with its items and blank entry at once, each row comes once.
        function test_blankEntry(data) {
            var combo = make(data.bind).combo;
            compare(combo.count, data.count);
            compare(combo.itemsModel.model.get(0).text, data.first);
            compare(combo.currentIndex, -1);
        }

        function test_setValue_data() {
            return [
                { tag: "number matches its text", value: 3, index: 3, stored: "3" },
                { tag: "name", value: "1", index: 1, stored: "1" },
                { tag: "no entry: kept", value: "zz", index: -1, stored: "zz" },
                { tag: "undefined: blank", value: undefined, index: 0, stored: undefined }
            ];
        }

        function test_setValue(data) {
            var made = make();
            made.combo.setValue(data.value);
            compare(made.combo.currentIndex, data.index);
            compare(made.formData.values["/data/q"], data.stored);
        }

        function test_userChoosesTheBlank() {
            var made = make();
            made.combo.setValue("2");
            made.combo.activated(0);
            compare(made.formData.values["/data/q"], undefined);
            made.combo.activated(2);
            compare(made.formData.values["/data/q"], "2");
        }

        function test_languageKeepsTheSelection() {
            var combo = make().combo;
            combo.setValue("2");
            xform.language = "fr";
            compare(combo.currentIndex, 2);
            compare(combo.currentText, "Two@fr");
        }

        function test_readOnly() {
            var made = make({ "@readonly": "true()" });
            verify(!made.combo.enabled);
            made.combo.setValue("1");
            compare(made.formData.values["/data/q"], "1");
        }

        function test_newChoiceList() {
            var made = make({}, { itemset: itemset });
            var combo = made.combo;
            itemset.filteredItems = testCase.choices.slice(0, 2);
            combo.setValue("2");
            itemset.filteredItems = testCase.choices.slice(1);
            compare(combo.currentText, "Two");
            compare(made.formData.values["/data/q"], "2");

            xform.initializing = true;
            itemset.filteredItems = testCase.choices.slice(0, 1);
            xform.initializing = false;
            compare(made.formData.values["/data/q"], "2");

            itemset.filteredItems = testCase.choices.slice(2);
            compare(made.formData.values["/data/q"], undefined);
            compare(combo.currentIndex, 0);
        }

        function test_takesTheItemsetsChoicesAtCompletion() {
            itemset.filteredItems = testCase.choices.slice(1);
            var combo = make({ "@required": "true()" }, { items: [], itemset: itemset }).combo;
            compare(combo.count, 2);
            compare(combo.itemsModel.model.get(0).text, "Two");
        }
    }
}
