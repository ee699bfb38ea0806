.pragma library

// The calculator's arithmetic: symbols are applied one at a time to a state
// { result, memory, input, lastOperation, currentOperation, currentValue }.
// Two-operand operators are completed left to right, without precedence.

var inputMax = 20;

var backspace = "⌫";
var back = "←";
var erase = "→";
var twoOperand = ["+", "-", "×", "÷"];

function newState() {
    return {
        result: 0,
        memory: NaN,
        input: "0",
        lastOperation: "",
        currentOperation: "",
        currentValue: 0
    };
}

function isEntry(op) {
    return typeof op === "string" && op.length === 1 && /[0-9.]/.test(op);
}

function disabled(state, op) {
    if (op === ".") {
        return state.input.indexOf(".") >= 0;
    }
    if (op === "√") {
        return state.result < 0;
    }
    return false;
}

// Clears everything, memory included.
function clear(state) {
    state.currentValue = 0;
    state.memory = NaN;
    state.lastOperation = "";
    state.result = 0;
    state.input = "";
}

function complete(state) {
    switch (state.currentOperation) {
    case "+":
        state.result = state.result + state.currentValue;
        break;
    case "-":
        state.result = state.currentValue - state.result;
        break;
    case "×":
        state.result = state.currentValue * state.result;
        break;
    case "÷":
        state.result = state.currentValue / state.result;
        break;
    }
}

function applyUnary(state, op) {
    switch (op) {
    case "1/x": state.result = 1 / state.result; break;
    case "x²": state.result = state.result * state.result; break;
    case "Abs": state.result = Math.abs(state.result); break;
    case "Int": state.result = Math.floor(state.result); break;
    case "±": state.result = -state.result; break;
    case "%": state.result = state.result / 100; break;
    case "√": state.result = Math.sqrt(state.result); break;
    case "MC": state.memory = NaN; break;
    case "M+": state.memory = isFinite(state.memory) ? state.memory + state.result : state.result; break;
    case "M-": state.memory = isFinite(state.memory) ? state.memory - state.result : -state.result; break;
    case "MR":
        if (isFinite(state.memory)) {
            state.result = state.memory;
        }
        break;
    case backspace:
    case back:
    case erase: {
        var text = state.input.substring(0, state.input.length - 1);
        state.input = text.length > 0 ? text : "0";
        state.result = Number(state.input);
        break;
    }
    case "C": state.result = 0; break;
    case "AC": clear(state); break;
    }
}

// Applies one symbol; a symbol this unit does not know acts as "=".
function doOperation(state, op) {
    if (disabled(state, op)) {
        return;
    }
    if (isEntry(op)) {
        if (state.input.length >= inputMax) {
            return;
        }
        state.input = isEntry(state.lastOperation) ? state.input + op : op;
        state.lastOperation = op;
        state.result = Number(state.input);
        return;
    }
    state.lastOperation = op;
    complete(state);
    if (twoOperand.indexOf(op) >= 0) {
        state.currentOperation = op;
        state.currentValue = state.result;
        return;
    }
    state.currentValue = 0;
    state.currentOperation = "";
    applyUnary(state, op);
    state.input = String(state.result);
}

// Loads a value typed elsewhere; text that is no finite number loads 0.
function setInput(state, text) {
    var number = Number(text);
    state.result = isFinite(number) ? number : 0;
    state.input = String(state.result);
}

// The pending operation as "left operator entry", or "".
function currentExpression(state) {
    return state.currentOperation ? "%1 %2 %3".replace("%1", String(state.currentValue))
            .replace("%2", state.currentOperation).replace("%3", state.input) : "";
}
