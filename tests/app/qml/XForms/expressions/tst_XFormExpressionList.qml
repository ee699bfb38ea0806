import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/expressions"

TestCase {
    name: "XFormExpressionList"

    property var values: ({})

    Component {
        id: listComponent
        XFormExpressionList {
            getValue: function (nodeset) { return values[nodeset]; }
        }
    }

    // A bound property that stores its value back into the form, as a hidden
    // calculation does.
    Component {
        id: calculationComponent
        QtObject {
            property var list
            property string nodeset
            property var expression
            property var calculated
            onCalculatedChanged: {
                if (values[nodeset] !== calculated) {
                    values[nodeset] = calculated;
                    list.valueChanged(nodeset, calculated);
                }
            }
            Component.onCompleted: calculated = expression.binding()
        }
    }

    Component {
        id: counterComponent
        QtObject {
            property var expression
            property var counts: ({ evaluations: 0 })
            property var result: {
                expression._bindingTrigger;
                counts.evaluations++;
                return expression.evaluate();
            }
        }
    }

    function makeList(properties) {
        var list = createTemporaryObject(listComponent, null, properties || {});
        verify(list);
        return list;
    }

    function calculation(list, source, nodeset) {
        return createTemporaryObject(calculationComponent, null, {
            list: list, nodeset: nodeset, expression: list.addExpression(source, nodeset, "calculate")
        });
    }

    function init() {
        values = {};
        TestLog.clear();
    }

    function test_sharing_data() {
        return [
            { tag: "same expression and node", a: ["/data/a + 1", "/data/x"], b: ["/data/a + 1", "/data/x"], shared: true },
            { tag: "absolute paths from two nodes", a: ["/data/a + 1", "/data/x"], b: ["/data/a + 1", "/data/y"], shared: true },
            { tag: "relative paths from two nodes", a: [". + 1", "/data/x"], b: [". + 1", "/data/y"], shared: false },
            { tag: "different texts, same translation", a: ["/data/a and 1", ""], b: ["/data/a AND 1", undefined], shared: true },
            { tag: "once expressions", a: ["once(1)", "/data/x"], b: ["once(1)", "/data/x"], shared: false }
        ];
    }

    function test_sharing(data) {
        var list = makeList();
        var first = list.addExpression(data.a[0], data.a[1], "calculate");
        var second = list.addExpression(data.b[0], data.b[1], "relevant");
        compare(first === second, data.shared);
        compare(list.expressions.length, data.shared ? 1 : 2);
    }

    function test_forceAdd() {
        var list = makeList();
        var first = list.addExpression("/data/a", "", "calculate");
        var second = list.addExpression("/data/a", "", "calculate", true);
        verify(first !== second);
        compare(list.expressions.length, 2);
    }

    function test_createdObjects() {
        var list = makeList({ debug: true });
        values = { "/data/a": 4 };
        var made = list.addExpression("/data/a * 2", null, "calculate");
        compare(made.thisNodeset, "");
        compare(made.purpose, "calculate");
        compare(made.debug, true);
        compare(made.evaluate(), 8);
        // debug is copied, not bound.
        list.debug = false;
        compare(made.debug, true);
        // getValue follows the list's.
        list.getValue = function () { return 5; };
        compare(made.evaluate(), 10);

        verify(TestLog.contains("Add expression for: calculate expression: /data/a * 2 nodeset: "));
        verify(TestLog.contains('Added expression: /data/a * 2 js: _value("/data/a") * 2'));
        list.debug = true;
        list.addExpression("/data/a * 2", "", "relevant");
        verify(TestLog.contains("Duplicate expression: /data/a * 2"));
    }

    // A stored value re-evaluates exactly the expressions that read it.
    function test_valueChangeReEvaluatesDependentsOnly() {
        var list = makeList({ enabled: true });
        values = { "/data/a": 1, "/data/b": 2 };
        var onA = createTemporaryObject(counterComponent, null, { expression: list.addExpression("/data/a + 1") });
        var onB = createTemporaryObject(counterComponent, null, { expression: list.addExpression("/data/b + 1") });
        var onBoth = createTemporaryObject(counterComponent, null, { expression: list.addExpression("/data/a + /data/b") });
        compare([onA.counts.evaluations, onB.counts.evaluations, onBoth.counts.evaluations], [1, 1, 1]);

        values["/data/a"] = 10;
        list.valueChanged("/data/a", 10);
        compare([onA.counts.evaluations, onB.counts.evaluations, onBoth.counts.evaluations], [2, 1, 2]);
        compare([onA.result, onB.result, onBoth.result], [11, 3, 12]);

        list.valueChanged("/data/c", 1);
        compare([onA.counts.evaluations, onB.counts.evaluations, onBoth.counts.evaluations], [2, 1, 2]);

        list.updateExpressions();
        compare([onA.counts.evaluations, onB.counts.evaluations, onBoth.counts.evaluations], [3, 2, 3]);
    }

    // An expression translated again after registration is told of the
    // paths it reads now, still in registration order.
    function test_retranslatedExpression() {
        var list = makeList({ enabled: true });
        var first = list.addExpression("/data/a + 1");
        var second = list.addExpression("/data/b + 1");
        var told = [];
        first.valueChanged.connect(function (nodeset) { told.push(["first", nodeset]); });
        second.valueChanged.connect(function (nodeset) { told.push(["second", nodeset]); });

        first.expression = "/data/b + 2";
        list.valueChanged("/data/a", 1);
        list.valueChanged("/data/b", 1);
        compare(told, [["first", "/data/b"], ["second", "/data/b"]]);

        // Sharing follows the new translation too.
        verify(list.addExpression("/data/b + 2") === first);
        var again = list.addExpression("/data/a + 1");
        verify(again !== first && again !== second);
        compare(list.expressions.length, 3);
    }

    function test_disabledListDropsChanges() {
        var list = makeList({ debug: true });
        values = { "/data/a": 1 };
        var counter = createTemporaryObject(counterComponent, null, { expression: list.addExpression("/data/a") });
        values["/data/a"] = 2;
        list.valueChanged("/data/a", 2);
        compare(counter.counts.evaluations, 1);
        compare(counter.result, 1);
        verify(TestLog.contains("expressionList valueChanged: /data/a value: 2 enabled: false"));

        // updateExpressions does not look at enabled.
        list.updateExpressions();
        compare(counter.result, 2);

        list.enabled = true;
        verify(TestLog.contains("expressionList enabled: true"));
        values["/data/a"] = 3;
        list.valueChanged("/data/a", 3);
        compare(counter.result, 3);
    }

    // Chains settle depth first: c = b + 1, b = a * 2.
    function test_chainedCalculations() {
        var list = makeList({ enabled: true });
        values = { "/data/a": 1 };
        var c = calculation(list, "/data/b + 1", "/data/c");
        var b = calculation(list, "/data/a * 2", "/data/b");
        list.updateExpressions();
        compare(values["/data/b"], 2);
        compare(values["/data/c"], 3);

        values["/data/a"] = 5;
        list.valueChanged("/data/a", 5);
        compare(values["/data/b"], 10);
        compare(values["/data/c"], 11);
        compare(TestLog.messagesOfType("warning"), []);
    }

    function test_expressionAddedDuringAPassIsReached() {
        var list = makeList({ enabled: true });
        values = { "/data/a": 1 };
        var late = null;
        var first = list.addExpression("/data/a + 1");
        first.valueChanged.connect(function () {
            if (!late) {
                late = createTemporaryObject(counterComponent, null, {
                    expression: list.addExpression("/data/a + 2")
                });
            }
        });
        values["/data/a"] = 2;
        list.valueChanged("/data/a", 2);
        verify(late);
        compare(list.expressions.length, 2);
        // Evaluated when made, and again when the same pass reached it.
        compare(late.counts.evaluations, 2);
        compare(late.result, 4);
    }

    // Calculations that keep feeding each other end with a warning.
    function test_calculationCycles_data() {
        return [
            { tag: "two calculations", calculations: [["/data/y + 1", "/data/x"], ["/data/x + 1", "/data/y"]] },
            { tag: "self reference", calculations: [["/data/x + 1", "/data/x"]] },
            { tag: "three calculations", calculations: [["/data/z + 1", "/data/x"], ["/data/x + 1", "/data/y"],
                                                        ["/data/y + 1", "/data/z"]] },
            { tag: "not a number", calculations: [["number(/data/y) + number('x')", "/data/x"],
                                                  ["number(/data/x) + number('x')", "/data/y"]] }
        ];
    }

    function test_calculationCycles(data) {
        var list = makeList();
        values = { "/data/x": 0, "/data/y": 0, "/data/z": 0 };
        for (var i = 0; i < data.calculations.length; i++) {
            calculation(list, data.calculations[i][0], data.calculations[i][1]);
        }
        list.enabled = true;
        list.updateExpressions();
        verify(TestLog.contains("Calculation cycle: not evaluating again"));
        TestLog.clear();
        values["/data/x"] = 100;
        list.valueChanged("/data/x", 100);
        verify(TestLog.contains("Calculation cycle: not evaluating again"));
        verify(!TestLog.contains("Binding loop detected"));
    }
}
