import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/expressions"

TestCase {
    name: "XFormExpression"

    property var values: ({})

    function lookupValue(nodeset) {
        return values[nodeset];
    }

    Component {
        id: expressionComponent
        XFormExpression {
            getValue: lookupValue
        }
    }

    // Holds live bindings for the tests.
    QtObject {
        id: holder
        property var any
        property bool flag
        property real number
        property var valuesOf
    }

    function make(source, thisNodeset, extra) {
        var properties = {};
        for (var key in extra) {
            properties[key] = extra[key];
        }
        properties.expression = source;
        properties.thisNodeset = thisNodeset === undefined ? "" : thisNodeset;
        var made = createTemporaryObject(expressionComponent, null, properties);
        verify(made);
        return made;
    }

    function init() {
        values = {};
        TestLog.clear();
    }

    function cleanup() {
        holder.any = undefined;
        holder.flag = false;
        holder.number = 0;
        holder.valuesOf = undefined;
    }

    function test_evaluation_data() {
        return [
            { tag: "sum of numbers", source: "/data/n + 2", values: { "/data/n": 3 }, result: 5 },
            { tag: "text concatenation", source: "/data/t + 1", values: { "/data/t": "4" }, result: "41" },
            { tag: "node without value reads as empty text", source: "/data/none + 1", values: {}, result: "1" },
            { tag: "null reads as empty text", source: "/data/n + 1", values: { "/data/n": null }, result: "1" },
            { tag: "converting equality", source: "/data/n = '5'", values: { "/data/n": 5 }, result: true },
            { tag: "5 equals 5.0", source: "5 = 5.0", values: {}, result: true },
            { tag: "text comparison", source: "'10' < '9'", values: {}, result: true },
            { tag: "number comparison", source: "10 < /data/n", values: { "/data/n": 9 }, result: false },
            { tag: "or yields an operand", source: "/data/t or 'other'", values: { "/data/t": "" }, result: "other" },
            { tag: "and yields an operand", source: "1 and /data/t", values: { "/data/t": "x" }, result: "x" },
            { tag: "div and mod", source: "7 div 2 + 7 mod 2", values: {}, result: 4.5 },
            { tag: "precedence", source: "1 + 2 * 3 - -4", values: {}, result: 11 },
            { tag: "unary not and plus", source: "!0 and +'3' = 3", values: {}, result: true },
            { tag: "decimal with leading full stop", source: ".5 * 4", values: {}, result: 2 },
            { tag: "leading zeros read as decimal", source: "012 + 1", values: {}, result: 13 },
            { tag: "library call", source: "if(selected(/data/m, 'b'), 'yes', 'no')",
              values: { "/data/m": ["a", "b"] }, result: "yes" },
            { tag: "strict selected", source: "selected(/data/m, '1')", values: { "/data/m": [1, 2] }, result: false },
            { tag: "backslash survives", source: "string-length('a\\b')", values: {}, result: 3 },
            { tag: "double-quoted text", source: 'concat("a or b", "!")', values: {}, result: "a or b!" },
            { tag: "relative sibling", source: "../q1 * 2", node: "/data/g/q3", values: { "/data/g/q1": 21 }, result: 42 },
            { tag: "true() and false()", source: "true() and not(false())", values: {}, result: true },
            { tag: "NaN literal", source: "NaN", values: {}, result: NaN },
            { tag: "empty expression", source: "", values: {}, result: undefined }
        ];
    }

    function test_evaluation(data) {
        values = data.values;
        var made = make(data.source, data.node);
        var result = made.evaluate(false);
        if (typeof data.result === "number" && isNaN(data.result)) {
            verify(typeof result === "number" && isNaN(result));
        } else {
            compare(result, data.result);
        }
        compare(TestLog.messagesOfType("critical"), []);
    }

    // Anything outside the translated-expression language is an evaluation
    // error, never handed to the script engine.
    function test_outsideTheLanguage_data() {
        return [
            { tag: "unknown function", source: "nosuch(1)" },
            { tag: "object member", source: "destroy()" },
            { tag: "operation of the object", source: "update()" },
            { tag: "bare name", source: "app" },
            { tag: "predicate", source: "/data/r[1]" },
            { tag: "attribute", source: "@id" },
            { tag: "placeholder", source: "${name}" },
            { tag: "union", source: "/data/a | /data/b" },
            { tag: "unclosed apostrophe", source: "'abc" },
            { tag: "assignment", source: "/data/a = = 1" },
            { tag: "member access", source: "'a'.constructor" },
            { tag: "function expression", source: "(function(){ return 1 })()" },
            { tag: "increment", source: "1 ++ 2" },
            { tag: "script global", source: "eval('1')" },
            { tag: "prototype member", source: "constructor('1')" }
        ];
    }

    function test_outsideTheLanguage(data) {
        var made = make(data.source);
        compare(made.evaluate(true), true);
        compare(made.evaluate(false), false);
        var text = made.evaluate(undefined);
        verify(/ in expression: /.test(text), text);
        compare(text.substring(text.length - data.source.length), data.source);
        verify(TestLog.count("in expression: " + made.jsExpression + " xml expression: " + data.source) >= 1);
    }

    // A node path is written into the translation as an escaped text, so a
    // path cannot end the text and add script of its own.
    function test_pathsAreInsertedEscaped() {
        var path = '/data/a"), Qt.quit(), ("\\';
        values = {};
        values[path] = 41;
        var made = make(". + 1", path);
        compare(made.nodesets, [path]);
        compare(made.evaluate(false), 42);
        compare(TestLog.messagesOfType("critical"), []);
    }

    function test_tryEvalRejectsScript() {
        var made = make("1");
        compare(made.tryEval("1 + 2", false), 3);
        compare(made.tryEval("['a', -1, 2.5, true]", false), ["a", -1, 2.5, true]);
        compare(made.tryEval("Qt.quit()", false), false);
        compare(made.tryEval("this", "fallback"), "fallback");
        var text = made.tryEval("[x]", undefined);
        verify(/ in expression: \[x\]$/.test(text), text);
        verify(TestLog.contains("in expression: [x]"));
        compare(made.tryEval("", false), undefined);
    }

    function test_errorResults() {
        var made = make("nosuch(/data/a)");
        holder.flag = false;
        holder.flag = made.boolBinding(true);
        compare(holder.flag, true);
        holder.number = made.numberBinding();
        verify(isNaN(holder.number));
        holder.any = made.binding();
        compare(holder.any, "");
        verify(TestLog.contains("ReferenceError: nosuch is not defined in expression:"));

        // A creator's error result wins.
        made.errorResult = 7;
        compare(holder.any, 7);
        compare(holder.number, 7);
    }

    function test_onceExpressions() {
        values = { "/data/id": "kept" };
        var once = make("once(concat('new', /data/other))", "/data/id");
        verify(once.isOnce);
        compare(once.evaluate(), "kept");

        var emptyValues = ["", [], new Date(NaN), NaN, null, undefined];
        for (var i = 0; i < emptyValues.length; i++) {
            values = { "/data/id": emptyValues[i], "/data/other": "!" };
            compare(once.evaluate(), "new!", "empty value " + i);
        }

        var blank = make("once (1)", "/data/id");
        verify(!blank.isOnce);
        values = { "/data/id": "kept" };
        compare(blank.evaluate(), 1);

        var withoutNode = make("once(2)", "");
        verify(!withoutNode.isOnce);
        compare(withoutNode.evaluate(), 2);
    }

    function test_reEvaluatesOnlyOnItsDependencies() {
        values = { "/data/a": 1, "/data/b": 2 };
        var made = make("/data/a + /data/b");
        holder.any = made.binding();
        compare(holder.any, 3);

        values["/data/a"] = 10;
        made.valueChanged("/data/other", 5);
        compare(holder.any, 3);

        made.valueChanged("/data/a", 10);
        compare(holder.any, 12);

        values["/data/b"] = 20;
        made.valueChanged("", undefined);
        compare(holder.any, 30);
        values["/data/b"] = 30;
        made.valueChanged(undefined, undefined);
        compare(holder.any, 40);
    }

    function test_bindingsFollowTheExpression() {
        values = { "/data/a": 1, "/data/g/b": 4 };
        var made = make("/data/a + 1");
        holder.any = made.binding();
        compare(holder.any, 2);
        made.expression = "/data/a + 2";
        compare(holder.any, 3);
        compare(made.nodesets, ["/data/a"]);

        made.expression = ". * 2";
        made.thisNodeset = "/data/g/b";
        compare(holder.any, 8);
        compare(made.nodesets, ["/data/g/b"]);

        // Clearing the expression leaves no stale translation behind.
        made.expression = "";
        compare(made.jsExpression, "");
        compare(holder.any, undefined);
    }

    function test_nodesetValues() {
        values = { "/data/a": null, "/data/b": "x" };
        var made = make("/data/a + /data/b + /data/c");
        var result = made.nodesetValues();
        compare(Object.keys(result), ["/data/a", "/data/b", "/data/c"]);
        verify(result["/data/a"] === null);
        compare(result["/data/b"], "x");
        verify(result["/data/c"] === undefined);

        holder.valuesOf = made.nodesetValuesBinding();
        values["/data/b"] = "y";
        made.valueChanged("/data/b", "y");
        compare(holder.valuesOf["/data/b"], "y");
    }

    function test_getValueNotSet() {
        var plain = createTemporaryObject(expressionComponent, null, { expression: "/data/a + 1" });
        plain.getValue = undefined;
        verify(isNaN(plain.evaluate()));
        verify(TestLog.contains("getValue not defined"));
    }

    function test_debugTrace() {
        values = { "/data/id": "" };
        var made = make("once(/data/a)", "/data/id", { debug: true, purpose: "calculate" });
        made.evaluate();
        verify(TestLog.contains("once expression for calculate nodeset: /data/id expression: once(/data/a)"));
        verify(TestLog.contains("once: calculate value:  nodeset: /data/id"));
        verify(TestLog.contains("_value: string nodeset: /data/a = "));
        verify(TestLog.contains("evaluated:  type: string from: once(/data/a)"));
    }
}
