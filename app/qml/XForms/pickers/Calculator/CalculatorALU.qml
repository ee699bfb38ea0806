import QtQml 2.15

import "CalculatorArithmetic.js" as Arithmetic

// The calculator's arithmetic unit: takes symbols one at a time and shows
// the entry text in input. The arithmetic itself is CalculatorArithmetic.js.
QtObject {
    id: alu

    property real result: 0
    property real memory: NaN
    readonly property bool hasMemory: isFinite(memory)
    property string input: "0"
    property int inputMax: Arithmetic.inputMax
    property string lastOperation: ""
    property string currentOperation: ""
    property real currentValue: 0
    readonly property string currentExpression: Arithmetic.currentExpression(state())

    readonly property string kOperationBackspace: "⌫"
    readonly property string kOperationBack: "←"
    readonly property string kOperationErase: "→"
    readonly property string kOperationEnter: "↵"
    readonly property string kOperationClear: "C"
    readonly property string kOperationAllClear: "AC"
    readonly property string kOperationPoint: "."
    readonly property string kOperationEquals: "="
    readonly property string kOperationAdd: "+"
    readonly property string kOperationSubtract: "-"
    readonly property string kOperationDivide: "÷"
    readonly property string kOperationMultiply: "×"
    readonly property string kOperationSquareRoot: "√"
    readonly property string kOperationSign: "±"
    readonly property string kOperationInverse: "1/x"
    readonly property string kOperationSquare: "x²"
    readonly property string kOperationPercent: "%"
    readonly property string kOperationMemoryClear: "MC"
    readonly property string kOperationMemoryAdd: "M+"
    readonly property string kOperationMemorySubtract: "M-"
    readonly property string kOperationMemoryRecall: "MR"

    function state() {
        return {
            result: result,
            memory: memory,
            input: input,
            lastOperation: lastOperation,
            currentOperation: currentOperation,
            currentValue: currentValue
        };
    }

    function apply(s) {
        result = s.result;
        memory = s.memory;
        lastOperation = s.lastOperation;
        currentOperation = s.currentOperation;
        currentValue = s.currentValue;
        input = s.input;
    }

    function disabled(op) {
        return Arithmetic.disabled(state(), op);
    }

    function doOperation(op) {
        var s = state();
        Arithmetic.doOperation(s, String(op));
        apply(s);
    }

    function setInput(text) {
        var s = state();
        Arithmetic.setInput(s, text);
        apply(s);
    }

    function clear() {
        var s = state();
        Arithmetic.clear(s);
        apply(s);
    }
}
