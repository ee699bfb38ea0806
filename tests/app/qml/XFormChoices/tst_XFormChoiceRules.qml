import QtQuick 2.15
import QtTest 1.15

import "../../../../app/qml/XForms/controls/XFormChoiceRules.js" as ChoiceRules

// The choice controls' rules: matching names, the label of an unmatched
// name, the names of a select-multiple value, checking and unchecking,
// autocomplete matching and column counts.
TestCase {
    name: "XFormChoiceRules"

    function test_selects_data() {
        return [
            { tag: "same text", value: "a", choice: "a", selects: true },
            { tag: "number and text", value: 2, choice: "2", selects: true },
            { tag: "other", value: "a", choice: "b", selects: false },
            { tag: "undefined", value: undefined, choice: undefined, selects: false },
            { tag: "null", value: null, choice: "null", selects: false }
        ];
    }

    function test_selects(data) {
        compare(ChoiceRules.selects(data.value, data.choice), data.selects);
    }

    function test_unmatchedLabelIsEscaped() {
        compare(ChoiceRules.unmatchedLabel("zz"), "<font color=\"grey\">zz</font>");
        compare(ChoiceRules.unmatchedLabel("<img src=\"http://127.0.0.1:1/x.png\">&"),
                "<font color=\"grey\">&lt;img src=&quot;http://127.0.0.1:1/x.png&quot;&gt;&amp;</font>");
    }

    function test_names_data() {
        return [
            { tag: "undefined", value: undefined, names: [] },
            { tag: "null", value: null, names: [] },
            { tag: "empty text", value: "", names: [] },
            { tag: "empty list", value: [], names: [] },
            { tag: "zero", value: 0, names: ["0"] },
            { tag: "false", value: false, names: ["false"] },
            { tag: "list kept as it is", value: [1, " a"], names: [1, " a"] },
            { tag: "text", value: "a,c", names: ["a", "c"] },
            { tag: "text with blanks", value: " a , c ", names: ["a", "c"] },
            { tag: "empty names", value: "a,,c,", names: ["a", "c"] }
        ];
    }

    function test_names(data) {
        compare(ChoiceRules.names(data.value), data.names);
    }

    function test_checkedValue_data() {
        return [
            { tag: "first", current: undefined, name: "b", checked: true, value: ["b"] },
            { tag: "appended", current: ["b"], name: "a", checked: true, value: ["b", "a"] },
            { tag: "not twice", current: ["b", "a"], name: "b", checked: true, value: ["b", "a"] },
            { tag: "removed", current: ["b", "a", "c"], name: "a", checked: false, value: ["b", "c"] },
            { tag: "last removed", current: ["a"], name: "a", checked: false, value: undefined },
            { tag: "unknown names stay", current: ["a", "zz"], name: "b", checked: true, value: ["a", "zz", "b"] },
            { tag: "strict", current: ["1"], name: 1, checked: false, value: ["1"] },
            { tag: "text value", current: "a, b", name: "c", checked: true, value: ["a", "b", "c"] },
            { tag: "holes dropped", current: ["a", null, undefined], name: "b", checked: true, value: ["a", "b"] }
        ];
    }

    function test_checkedValue(data) {
        compare(ChoiceRules.checkedValue(data.current, data.name, data.checked), data.value);
    }

    function test_matchingChoices_data() {
        var colours = ["Red", "Green", "Orange", "Blue"].map(function (label) {
            return { label: label, value: label.toLowerCase() };
        });
        return [
            { tag: "anywhere, any case", items: colours, text: "rE", anyMatch: true, names: ["red", "green"] },
            { tag: "at the start", items: colours, text: "g", anyMatch: false, names: ["green"] },
            { tag: "empty text", items: colours, text: "", anyMatch: true, names: ["red", "green", "orange", "blue"] },
            { tag: "none", items: colours, text: "x", anyMatch: true, names: [] },
            { tag: "no list", items: undefined, text: "a", anyMatch: true, names: [] }
        ];
    }

    function test_matchingChoices(data) {
        var found = ChoiceRules.matchingChoices(data.items, data.text, function (label) { return label; },
                                                data.anyMatch);
        compare(found.map(function (choice) { return choice.value; }), data.names);
    }

    function test_fixedColumns_data() {
        return [
            { tag: "likert", appearance: "likert", count: 5, columns: 5 },
            { tag: "likert without choices", appearance: "likert", count: 0, columns: 1 },
            { tag: "none", appearance: "", count: 5, columns: 1 },
            { tag: "undefined", appearance: undefined, count: 5, columns: 1 },
            { tag: "minimal", appearance: "minimal", count: 5, columns: 1 },
            { tag: "compact", appearance: "compact", count: 5, columns: undefined }
        ];
    }

    function test_fixedColumns(data) {
        compare(ChoiceRules.fixedColumns(data.appearance, data.count, "minimal"), data.columns);
    }
}
