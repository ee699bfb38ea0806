import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/model/XFormValidation.js" as Validation

// The checks before saving (XFormValidation.js) on plain tables, rows and
// stand-in control nodes.
TestCase {
    name: "XFormValidation"

    function init() {
        TestLog.clear();
    }

    function field(name, properties) {
        var made = { name: name, nodeset: "/site/" + name, label: name.toUpperCase() };
        for (var key in properties) {
            made[key] = properties[key];
        }
        return made;
    }

    function view(nodes, texts) {
        return {
            controlNode: function (nodeset) { return nodes[nodeset]; },
            textLookup: function (text) { return texts[text]; }
        };
    }

    function test_checkRequired() {
        var table = { name: "site", fields: [field("a"), field("b", { required: true }),
                                             field("c", { required: true, requiredMsg: "jr:itext('c:msg')" })] };
        var nodes = {};
        var texts = { "jr:itext('c:msg')": "C, please" };

        var error = Validation.checkRequired(table, { b: "" }, view(nodes, texts));
        compare(error.type, "required");
        compare(error.nodeset, "/site/b");
        compare(error.message, "<b>B</b> is required.");
        verify(error.field === table.fields[1]);

        // The label on screen wins over the field's.
        nodes["/site/b"] = { group: { relevant: true, labelControl: { value: "Bee" } } };
        compare(Validation.checkRequired(table, {}, view(nodes, texts)).message, "<b>Bee</b> is required.");
        // A hidden question is not required; a message of the form is translated.
        nodes["/site/b"].group.relevant = false;
        compare(Validation.checkRequired(table, {}, view(nodes, texts)).message, "C, please");
        compare(Validation.checkRequired(table, { c: 0 }, view(nodes, texts)), undefined);
        // 0 and false are values; an empty list is none.
        compare(Validation.checkRequired(table, { c: [] }, view(nodes, texts)).nodeset, "/site/c");
    }

    function constraint(error) {
        return {
            calls: 0,
            validateError: function (value) {
                this.calls++;
                return error;
            }
        };
    }

    function test_checkConstraints() {
        var table = { name: "site", fields: [field("a"), field("b"), field("c")] };
        var broken = constraint({ message: "b is broken" });
        var nodes = {
            "/site/a": { control: { constraint: constraint({ message: "a is broken" }) } },
            "/site/b": { control: { constraint: broken }, group: { relevant: true } },
            "/site/c": { control: {}, group: { relevant: true } }
        };
        // An empty answer is not checked.
        compare(Validation.checkConstraints(table, { a: "", b: "x" }, view(nodes, {})).message, "b is broken");
        compare(Validation.checkRow(table, { a: "1", b: "x" }, view(nodes, {})).message, "a is broken");
        nodes["/site/b"].group.relevant = false;
        compare(Validation.checkConstraints(table, { b: "x", c: "y" }, view(nodes, {})), undefined);
        compare(broken.calls, 1);
    }

    function test_checkCalculateAndControlConstraints() {
        var calculations = [{ constraint: constraint(undefined) }, {}, { constraint: constraint({ message: "calc" }) }];
        compare(Validation.checkCalculateConstraints({
            count: calculations.length,
            get: function (i) { return calculations[i]; }
        }).message, "calc");
        compare(Validation.checkCalculateConstraints(undefined), undefined);

        var input = { validateInput: function () { return { message: "bad input" }; } };
        var outside = { relevant: true, value: 4, constraint: constraint({ message: "outside" }) };
        var field = { relevant: true, constraint: constraint({ message: "field" }) };
        var nodes = {
            "/site/field": { control: field },
            "/site/outside": { control: outside },
            "/site/input": { control: input, group: { relevant: true } }
        };
        function isField(nodeset) { return nodeset === "/site/field"; }
        // A field's constraint is checked with its row; a question outside
        // the record's fields is checked here.
        var error = Validation.checkControlConstraints(nodes, isField);
        compare(error.message, "outside");
        verify(error.controlNode === nodes["/site/outside"]);
        outside.relevant = false;
        compare(Validation.checkControlConstraints(nodes, isField).message, "bad input");
        nodes["/site/input"].group.relevant = false;
        compare(Validation.checkControlConstraints(nodes, isField), undefined);
        compare(Validation.checkControlConstraints(undefined, isField), undefined);
    }

    // A field whose control is not made yet has had no input: it is made
    // and checked only when the record holds an answer for it.
    function test_checkControlConstraintsOfControlsNotMadeYet() {
        var reads = 0;
        var node = { made: false, group: { relevant: true } };
        Object.defineProperty(node, "control", {
            get: function () {
                reads++;
                return { validateInput: function () { return { message: "bad answer" }; } };
            }
        });
        var nodes = { "/site/later": node };
        function isField() { return true; }
        var answered = false;
        function hasValue(nodeset) { return nodeset === "/site/later" && answered; }

        compare(Validation.checkControlConstraints(nodes, isField, hasValue), undefined);
        compare(reads, 0);
        answered = true;
        compare(Validation.checkControlConstraints(nodes, isField, hasValue).message, "bad answer");
        compare(reads, 1);
        // A question outside the record's fields is always checked.
        answered = false;
        compare(Validation.checkControlConstraints(nodes, function () { return false; }, hasValue).message,
                "bad answer");
    }
}
