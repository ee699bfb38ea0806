import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/pickers/Calculator/CalculatorArithmetic.js" as Arithmetic

// The calculator's arithmetic: symbols in, the shown text and state out.
TestCase {
    name: "CalculatorArithmetic"

    function run(symbols) {
        var state = Arithmetic.newState();
        symbols.forEach(function (op) {
            Arithmetic.doOperation(state, op);
        });
        return state;
    }

    function test_symbols_data() {
        return [
            { tag: "addition", ops: ["1", "2", "+", "3", "4", "="], input: "46" },
            { tag: "no precedence", ops: ["2", "+", "3", "×", "4", "="], input: "20" },
            { tag: "division", ops: ["1", "0", "÷", "4", "="], input: "2.5" },
            { tag: "subtraction", ops: ["5", "-", "8", "="], input: "-3" },
            { tag: "shown value as second operand", ops: ["2", "+", "="], input: "4" },
            { tag: "division by zero", ops: ["1", "÷", "0", "="], input: "Infinity" },
            { tag: "square root", ops: ["9", "√"], input: "3" },
            { tag: "square root of a negative refused", ops: ["9", "±", "√"], input: "-9" },
            { tag: "percent", ops: ["5", "0", "%"], input: "0.5" },
            { tag: "inverse", ops: ["4", "1/x"], input: "0.25" },
            { tag: "square", ops: ["3", "x²"], input: "9" },
            { tag: "abs and int", ops: ["2", ".", "5", "±", "Int"], input: "-3" },
            { tag: "unary completes pending", ops: ["1", "2", "+", "3", "4", "±"], input: "-46" },
            { tag: "backspace drops pending", ops: ["1", "2", "+", "3", "4", "⌫"], input: "3",
              expression: "" },
            { tag: "second point ignored", ops: ["3", ".", "."], input: "3." },
            { tag: "point after decimals ignored", ops: ["1", ".", "5", "."], input: "1.5" },
            { tag: "leading zero kept", ops: ["0", "5"], input: "05", result: 5 },
            { tag: "backspace of a decimal", ops: ["1", ".", "0", "⌫"], input: "1" },
            { tag: "refusal tested before completing", ops: ["5", "-", "9", "√"], input: "NaN" },
            { tag: "unknown symbol acts as equals", ops: ["2", "+", "3", "*"], input: "5" },
            { tag: "empty symbol acts as equals", ops: ["2", "×", "3", ""], input: "6" },
            { tag: "pending expression", ops: ["1", "2", "+"], input: "12", expression: "12 + 12" },
            { tag: "pending expression with entry", ops: ["1", "2", "+", "3"], input: "3",
              expression: "12 + 3" },
            { tag: "memory add when empty", ops: ["4", "M+", "C"], input: "0", memory: 4 },
            { tag: "memory subtract when empty", ops: ["4", "M-"], input: "4", memory: -4 },
            { tag: "memory recall when empty", ops: ["4", "MR"], input: "4" },
            { tag: "memory recall", ops: ["4", "M+", "7", "MR"], input: "4", memory: 4 },
            { tag: "all clear empties memory", ops: ["4", "M+", "AC"], input: "0" },
            { tag: "lone point", ops: ["."], input: "." }
        ];
    }

    function test_symbols(data) {
        var state = run(data.ops);
        compare(state.input, data.input);
        if (data.result !== undefined) {
            compare(state.result, data.result);
        }
        if (data.expression !== undefined) {
            compare(Arithmetic.currentExpression(state), data.expression);
        }
        if (data.memory !== undefined) {
            compare(state.memory, data.memory);
        } else if (data.tag.indexOf("memory") < 0 || data.tag.indexOf("when empty") >= 0
                   && data.tag.indexOf("recall") >= 0) {
            verify(isNaN(state.memory), "memory " + state.memory);
        }
    }

    function test_entryIsLimitedTo20Characters() {
        var ops = [];
        for (var i = 0; i < 21; i++) {
            ops.push(String(i % 10));
        }
        compare(run(ops).input, "01234567890123456789");
    }

    function test_setInput_data() {
        return [
            { tag: "letters", text: "abc", input: "0" },
            { tag: "comma", text: "1,5", input: "0" },
            { tag: "spaces", text: " 12 ", input: "12" },
            { tag: "exponent", text: "1e3", input: "1000" }
        ];
    }

    function test_setInput(data) {
        var state = run(["2", "+"]);
        Arithmetic.setInput(state, data.text);
        compare(state.input, data.input);
        compare(state.currentOperation, "+", "the pending operation stays");
    }
}
