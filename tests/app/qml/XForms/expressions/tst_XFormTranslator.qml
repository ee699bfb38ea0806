import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/expressions"

TestCase {
    name: "XFormTranslator"

    XFormExpression {
        id: expression
    }

    function translated(source, thisNodeset) {
        var nodesets = [];
        var text = expression.translate(source, thisNodeset, nodesets, expression._valueRef);
        return { text: text, nodesets: nodesets };
    }

    function test_translation_data() {
        var here = "/data/g/q3";
        return [
            // The worked examples.
            { tag: "sum of two paths", source: "/data/a + /data/b", node: here,
              text: '_value("/data/a") + _value("/data/b")', nodesets: ["/data/a", "/data/b"] },
            { tag: "current node and operator words", source: ". >= 18 and . <= 65", node: here,
              text: '_value("/data/g/q3") >= 18 && _value("/data/g/q3") <= 65', nodesets: [here] },
            { tag: "if and selected", source: "if(selected(/data/b, 'x'), 1, 0)", node: here,
              text: "_if(selected(_value(\"/data/b\"), 'x'), 1, 0)", nodesets: ["/data/b"] },
            { tag: "parent step and div", source: "../q1 div 2", node: here,
              text: '_value("/data/g/q1") / 2', nodesets: ["/data/g/q1"] },
            { tag: "string-length and !=", source: "string-length(.) != 0", node: here,
              text: 'string_length(_value("/data/g/q3")) != 0', nodesets: [here] },
            { tag: "true()", source: "true()", node: here, text: "true", nodesets: [] },
            { tag: "false()", source: "false() or true()", node: here, text: "false || true", nodesets: [] },

            // Operator words in any letter case; longer words stay.
            { tag: "mixed-case words", source: "1 OR 2 And 3 Div 4 MOD 5 or 6", node: here,
              text: "1 || 2 && 3 / 4 % 5 || 6", nodesets: [] },
            { tag: "word beginning with or", source: "order", node: here, text: "order", nodesets: [] },
            { tag: "= becomes ==", source: "/data/a = 'x'", node: here,
              text: "_value(\"/data/a\") == 'x'", nodesets: ["/data/a"] },
            { tag: "<= and >=", source: "/data/a <= 1 and /data/a >= 0", node: here,
              text: '_value("/data/a") <= 1 && _value("/data/a") >= 0', nodesets: ["/data/a"] },

            // Paths and steps.
            { tag: "hyphen inside a path", source: "/data/x-1", node: here,
              text: '_value("/data/x-1")', nodesets: ["/data/x-1"] },
            { tag: "minus between blanks", source: "/data/x - 1", node: here,
              text: '_value("/data/x") - 1', nodesets: ["/data/x"] },
            { tag: "lone slash", source: "4 / 2", node: here, text: '4 _value("/") 2', nodesets: ["/"] },
            { tag: "two full stops", source: "..", node: here, text: '_value("/data/g")', nodesets: ["/data/g"] },
            { tag: "child step", source: "./x", node: here,
              text: '_value("/data/g/q3/x")', nodesets: ["/data/g/q3/x"] },
            { tag: "two parent steps", source: "../../x", node: here,
              text: '_value("/data/x")', nodesets: ["/data/x"] },
            { tag: "decimal with leading full stop", source: ".5 + .25", node: here,
              text: ".5 + .25", nodesets: [] },
            { tag: "same path twice", source: "/data/a + /data/b + /data/a", node: here,
              text: '_value("/data/a") + _value("/data/b") + _value("/data/a")',
              nodesets: ["/data/a", "/data/b"] },
            { tag: "current node without a path", source: ".", node: undefined,
              text: '_value("")', nodesets: [] },
            { tag: "current node path is escaped", source: ".", node: '/data/a"b\\c',
              text: '_value("/data/a\\"b\\\\c")', nodesets: ['/data/a"b\\c'] },

            // Quoted texts stay texts.
            { tag: "backslash in quotes", source: "'a\\b'", node: here, text: "'a\\\\b'", nodesets: [] },
            { tag: "double-quoted text", source: '"a or /data/b" = /data/c', node: here,
              text: '"a or /data/b" == _value("/data/c")', nodesets: ["/data/c"] },
            { tag: "function name inside quotes", source: "'if(x) and int(y)'", node: here,
              text: "'if(x) and int(y)'", nodesets: [] },
            { tag: "unclosed apostrophe", source: "'abc", node: here, text: "'abc", nodesets: [] },

            // Function names.
            { tag: "renamed functions", source: "count-selected(/data/s) + int(2.5) + boolean(1)", node: here,
              text: 'count_selected(_value("/data/s")) + _int(2.5) + _boolean(1)', nodesets: ["/data/s"] },
            { tag: "date functions", source: "decimal-date-time(/data/d) + decimal-date(/data/d)", node: here,
              text: 'decimal_date_time(_value("/data/d")) + decimal_date(_value("/data/d"))',
              nodesets: ["/data/d"] },
            { tag: "format-date and string", source: "format-date(/data/d, '%Y') + string(1)", node: here,
              text: "format_date(_value(\"/data/d\"), '%Y') + _string(1)", nodesets: ["/data/d"] },
            { tag: "longer names keep their ending", source: "point(1) + toint(2)", node: here,
              text: "point(1) + toint(2)", nodesets: [] },
            { tag: "blank before the parenthesis", source: "if (1, 2, 3)", node: here,
              text: "if (1, 2, 3)", nodesets: [] },
            { tag: "path named like a function", source: "/data/if", node: here,
              text: '_value("/data/if")', nodesets: ["/data/if"] },

            // Line terminators are dropped; an empty expression gives an empty text.
            { tag: "line terminators", source: "/data/a\n+\r\n1", node: here,
              text: '_value("/data/a")+1', nodesets: ["/data/a"] },
            { tag: "empty expression", source: "", node: here, text: "", nodesets: [] }
        ];
    }

    function test_translation(data) {
        var result = translated(data.source, data.node);
        compare(result.text, data.text);
        compare(result.nodesets, data.nodesets);
    }

    function test_dependenciesOnlyIntoLists() {
        compare(expression.translate("/data/a", "", null, expression._valueRef), '_value("/data/a")');
        compare(expression.translate("/data/a", "", "not a list", expression._valueRef), '_value("/data/a")');
    }

    function test_callerCallbackTextIsInsertedUnchanged() {
        var literal = function (path) { return "'" + path.length + "'"; };
        var nodesets = [];
        compare(expression.translate("/data/abc = 7", "", nodesets, literal), "'9' == 7");
        compare(nodesets, ["/data/abc"]);
    }

    function test_callbackNotAFunction() {
        TestLog.clear();
        compare(expression.translate("1 + 2", "", [], undefined), "1 + 2");
        verify(TestLog.contains("valueCallback not a function: undefined"));
        var failed = false;
        try {
            expression.translate("/data/a", "", [], "text");
        } catch (error) {
            failed = true;
        }
        verify(failed);
    }

    function test_debugTrace() {
        TestLog.clear();
        expression.debug = true;
        expression.translate("/data/a or 1", "", [], expression._valueRef);
        expression.debug = false;
        verify(TestLog.contains('expression tokens: ["/data/a"," ","or"," ","1"]'));
        verify(TestLog.contains('expression /data/a or 1 ==>> _value("/data/a") || 1'));
    }
}
