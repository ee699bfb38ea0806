import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/expressions"
import "../standins"

TestCase {
    name: "XFormCalculate"

    Component {
        id: formDataComponent
        FormDataStandIn {}
    }

    Component {
        id: calculateComponent
        XFormCalculate {}
    }

    function makeForm(binds) {
        var formData = createTemporaryObject(formDataComponent, null);
        var fields = binds.map(function (bind) { return formData.addField(bind); });
        return { formData: formData, fields: fields };
    }

    // Hidden calculations for every field with a calculation, then the list
    // switched on and every expression evaluated, as the form view does.
    function calculate(form) {
        var calculations = [];
        form.fields.forEach(function (field) {
            if (field.calculate) {
                calculations.push(createTemporaryObject(calculateComponent, null,
                                                        { formData: form.formData, field: field }));
            }
        });
        form.formData.expressionsList.enabled = true;
        form.formData.expressionsList.updateExpressions();
        return calculations;
    }

    function storesOf(form, nodeset) {
        return form.formData.stores.filter(function (store) { return store[0] === nodeset; })
                                   .map(function (store) { return store[1]; });
    }

    function init() {
        TestLog.clear();
    }

    function test_storesConvertedResults_data() {
        return [
            { tag: "int from a number text", type: "int", calculate: "'2.6'", stored: 3 },
            { tag: "int from a negative half", type: "int", calculate: "'-2.5'", stored: -2 },
            { tag: "decimal from a text", type: "decimal", calculate: "concat('1', '.5')", stored: 1.5 },
            { tag: "string from a number", type: "string", calculate: "6 * 7", stored: "42" },
            { tag: "select1 keeps the value", type: "select1", calculate: "'a'", stored: "a" }
        ];
    }

    function test_storesConvertedResults(data) {
        var form = makeForm([{ "@nodeset": "/data/c", "@type": data.type, "@calculate": data.calculate }]);
        calculate(form);
        compare(storesOf(form, "/data/c"), [data.stored]);
    }

    function test_emptyResultOfANumber() {
        var form = makeForm([{ "@nodeset": "/data/a", "@type": "string" },
                             { "@nodeset": "/data/c", "@type": "int", "@calculate": "/data/a" }]);
        form.formData.values["/data/a"] = "5";
        calculate(form);
        compare(storesOf(form, "/data/c"), [5]);
        form.formData.setValue(form.fields[0].binding, "");
        var stored = form.formData.values["/data/c"];
        verify(typeof stored === "number" && isNaN(stored));
    }

    // An unchanged result stores nothing, a result that is not a number
    // included.
    function test_storesOnlyChanges_data() {
        return [
            { tag: "same number", type: "int", calculate: "/data/a * 0", changes: 3 },
            { tag: "not a number", type: "decimal", calculate: "number('x') + /data/a", changes: 3 },
            { tag: "same text", type: "string", calculate: "concat('fixed', '')", changes: 3 }
        ];
    }

    function test_storesOnlyChanges(data) {
        var form = makeForm([{ "@nodeset": "/data/a", "@type": "int" },
                             { "@nodeset": "/data/c", "@type": data.type, "@calculate": data.calculate }]);
        form.formData.values["/data/a"] = 0;
        calculate(form);
        compare(storesOf(form, "/data/c").length, 1);
        for (var i = 1; i <= data.changes; i++) {
            form.formData.setValue(form.fields[0].binding, i);
        }
        compare(storesOf(form, "/data/c").length, 1);
    }

    function test_chainSettles() {
        var form = makeForm([{ "@nodeset": "/data/a", "@type": "int" },
                             { "@nodeset": "/data/c", "@type": "int", "@calculate": "/data/b + 1" },
                             { "@nodeset": "/data/b", "@type": "int", "@calculate": "/data/a * 2" }]);
        form.formData.values["/data/a"] = 1;
        calculate(form);
        compare(form.formData.values["/data/b"], 2);
        compare(form.formData.values["/data/c"], 3);

        form.formData.stores = [];
        form.formData.setValue(form.fields[0].binding, 5);
        compare(form.formData.values["/data/b"], 10);
        compare(form.formData.values["/data/c"], 11);
        compare(storesOf(form, "/data/b"), [10]);
        compare(storesOf(form, "/data/c"), [11]);
    }

    // A failed calculation empties its field; the error text is logged and
    // never stored.
    function test_failedCalculationStoresEmpty() {
        var form = makeForm([{ "@nodeset": "/data/a", "@type": "int" },
                             { "@nodeset": "/data/c", "@type": "string",
                               "@calculate": "/data/a > 5 and clearTime(/data/a) or /data/a" }]);
        form.formData.values["/data/a"] = 3;
        calculate(form);
        compare(form.formData.values["/data/c"], "3");

        form.formData.setValue(form.fields[0].binding, 7);
        compare(form.formData.values["/data/c"], undefined);
        verify(TestLog.contains("TypeError: clearTime: number is not a date in expression:"));
        form.formData.stores.forEach(function (store) {
            verify(String(store[1]).indexOf("in expression") < 0, String(store[1]));
        });
    }

    function test_constraint() {
        var form = makeForm([{ "@nodeset": "/data/c", "@type": "int", "@calculate": "1",
                               "@constraint": ". > 0", "@jr:constraintMsg": "Positive" },
                             { "@nodeset": "/data/d", "@type": "int", "@calculate": "2" }]);
        var calculations = calculate(form);
        verify(calculations[0].constraint);
        compare(calculations[0].constraint.expression, ". > 0");
        compare(calculations[0].constraint.message, "Positive");
        verify(calculations[0].constraint.binding === form.fields[0].binding);
        compare(calculations[1].constraint, undefined);
    }

    function test_cycleEndsWithAWarning() {
        var form = makeForm([{ "@nodeset": "/data/x", "@type": "int", "@calculate": "/data/y + 1" },
                             { "@nodeset": "/data/y", "@type": "int", "@calculate": "/data/x + 1" }]);
        form.formData.values["/data/x"] = 0;
        form.formData.values["/data/y"] = 0;
        calculate(form);
        verify(TestLog.contains("Calculation cycle: not evaluating again"));
        verify(form.formData.stores.length < 10);
    }
}
