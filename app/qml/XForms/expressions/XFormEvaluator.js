.pragma library

// Evaluator of the translated-expression language. Form expressions come from
// downloaded surveys, so their translation is never handed to the script
// engine: it is parsed here, and only literals, operators, parentheses and
// calls of the allowed functions are accepted. Operators apply the script
// language's own operators to the operands, so values convert and compare
// exactly as in ECMAScript.
//
// compile(text) gives a program, a function of the object whose operations the
// calls reach (the form expression); anything outside the language throws a
// SyntaxError or a ReferenceError. Programs are kept per text.
//
// compileFilter(text) gives a program of a choice filter: there, plain names
// are the fields of the record the program is run on (the choice being
// tested), read only from the record's own members, and nothing is called.

// The functions a translated expression may call: the value read and the
// operations of the form function library.
var callableNames = [
    "_value",
    "selected", "count_selected", "_if", "_int", "_boolean", "not", "number",
    "_string", "string_length", "concat", "join", "coalesce", "round", "pow",
    "substr", "regex", "now", "date", "decimal_date_time", "decimal_date",
    "format_date", "pi", "cos", "sin", "tan", "acos", "asin", "atan", "atan2",
    "sqrt", "exp", "exp10", "log", "log10", "min", "max", "random", "version",
    "pulldata", "pulldata_list", "pulldata_geopoint", "once", "property",
    "uuid", "today", "clearTime"
];

var callable = (function () {
    var names = Object.create(null);
    for (var i = 0; i < callableNames.length; i++) {
        names[callableNames[i]] = true;
    }
    return names;
})();

var literalNames = {
    "true": true,
    "false": false,
    "NaN": NaN,
    "Infinity": Infinity
};

var punctuators = [
    "===", "!==", "<=", ">=", "==", "!=", "&&", "||", "++", "--",
    "(", ")", "[", "]", ",", "!", "+", "-", "*", "/", "%", "<", ">"
];

var escapes = {
    "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t", "v": "\v"
};

function isLineTerminator(c) {
    return c === "\n" || c === "\r" || c === "\u2028" || c === "\u2029";
}

function isIdentifierStart(c) {
    return /[A-Za-z_$]/.test(c);
}

function isIdentifierPart(c) {
    return /[A-Za-z0-9_$]/.test(c);
}

function isDigit(c) {
    return c >= "0" && c <= "9";
}

function syntaxError(message, position) {
    return new SyntaxError(message + " at position " + position);
}

// --- Lexer ------------------------------------------------------------------

function Lexer(text) {
    this.text = text;
    this.position = 0;
}

Lexer.prototype.skipSpace = function () {
    while (this.position < this.text.length && /\s/.test(this.text.charAt(this.position))) {
        this.position++;
    }
};

Lexer.prototype.readString = function (start) {
    var text = this.text;
    var quote = text.charAt(start);
    var value = "";
    var i = start + 1;
    while (i < text.length) {
        var c = text.charAt(i);
        if (c === quote) {
            this.position = i + 1;
            return { kind: "literal", value: value, position: start };
        }
        if (isLineTerminator(c)) {
            break;
        }
        if (c !== "\\") {
            value += c;
            i++;
            continue;
        }
        var e = text.charAt(i + 1);
        i += 2;
        if (e === "") {
            break;
        } else if (escapes.hasOwnProperty(e)) {
            value += escapes[e];
        } else if (e === "0" && !isDigit(text.charAt(i))) {
            value += "\u0000";
        } else if (e === "x" || e === "u") {
            var length = e === "x" ? 2 : 4;
            var hex = text.substr(i, length);
            if (!new RegExp("^[0-9A-Fa-f]{" + length + "}$").test(hex)) {
                throw syntaxError("Invalid escape sequence", i - 2);
            }
            value += String.fromCharCode(parseInt(hex, 16));
            i += length;
        } else if (e === "\r" && text.charAt(i) === "\n") {
            i++; // line continuation
        } else if (isLineTerminator(e)) {
            // line continuation
        } else if (isDigit(e)) {
            throw syntaxError("Octal escape sequences are not allowed", i - 2);
        } else {
            value += e;
        }
    }
    throw syntaxError("Unterminated string", start);
};

// Digits with leading zeros read as decimal, as a form's author means them.
Lexer.prototype.readNumber = function (start) {
    var text = this.text.substring(start);
    var match = /^0[xX][0-9A-Fa-f]+/.exec(text)
        || /^(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?/.exec(text);
    if (!match) {
        throw syntaxError("Invalid number", start);
    }
    var end = start + match[0].length;
    var next = this.text.charAt(end);
    if (isIdentifierStart(next) || isDigit(next)) {
        throw syntaxError("Invalid number", start);
    }
    this.position = end;
    return { kind: "literal", value: Number(match[0]), position: start };
};

// The next token: { kind: "literal" | "name" | "punctuator" | "end", value, position }.
Lexer.prototype.next = function () {
    this.skipSpace();
    var text = this.text;
    var start = this.position;
    if (start >= text.length) {
        return { kind: "end", value: "", position: start };
    }
    var c = text.charAt(start);
    if (c === "'" || c === "\"") {
        return this.readString(start);
    }
    if (isDigit(c) || (c === "." && isDigit(text.charAt(start + 1)))) {
        return this.readNumber(start);
    }
    if (isIdentifierStart(c)) {
        var end = start + 1;
        while (end < text.length && isIdentifierPart(text.charAt(end))) {
            end++;
        }
        this.position = end;
        return { kind: "name", value: text.substring(start, end), position: start };
    }
    for (var i = 0; i < punctuators.length; i++) {
        var p = punctuators[i];
        if (text.substr(start, p.length) === p) {
            this.position = start + p.length;
            return { kind: "punctuator", value: p, position: start };
        }
    }
    throw syntaxError("Unexpected character '" + c + "'", start);
};

// --- Parser: builds a tree of closures -----------------------------------

// With fieldNames set, plain names read the scope's own members and calls are
// refused.
function Parser(text, fieldNames) {
    this.lexer = new Lexer(text);
    this.fieldNames = fieldNames === true;
    this.token = this.lexer.next();
}

Parser.prototype.advance = function () {
    var token = this.token;
    this.token = this.lexer.next();
    return token;
};

Parser.prototype.isPunctuator = function (value) {
    return this.token.kind === "punctuator" && this.token.value === value;
};

Parser.prototype.expect = function (value) {
    if (!this.isPunctuator(value)) {
        this.unexpected();
    }
    this.advance();
};

Parser.prototype.unexpected = function () {
    var token = this.token;
    if (token.kind === "end") {
        throw syntaxError("Unexpected end of expression", token.position);
    }
    throw syntaxError("Unexpected token '" + (token.kind === "literal" ? String(token.value) : token.value) + "'",
                      token.position);
};

Parser.prototype.parseProgram = function () {
    if (this.token.kind === "end") {
        return function () { return undefined; };
    }
    var program = this.parseBinary(0);
    if (this.token.kind !== "end") {
        this.unexpected();
    }
    return program;
};

// Binary operators by precedence level, lowest first.
var binaryLevels = [
    ["||"],
    ["&&"],
    ["==", "!="],
    ["<", "<=", ">", ">="],
    ["+", "-"],
    ["*", "/", "%"]
];

var binaryOperations = {
    "==": function (a, b) { return a == b; },
    "!=": function (a, b) { return a != b; },
    "<": function (a, b) { return a < b; },
    "<=": function (a, b) { return a <= b; },
    ">": function (a, b) { return a > b; },
    ">=": function (a, b) { return a >= b; },
    "+": function (a, b) { return a + b; },
    "-": function (a, b) { return a - b; },
    "*": function (a, b) { return a * b; },
    "/": function (a, b) { return a / b; },
    "%": function (a, b) { return a % b; }
};

function binaryNode(operator, left, right) {
    if (operator === "||") {
        return function (scope) { return left(scope) || right(scope); };
    }
    if (operator === "&&") {
        return function (scope) { return left(scope) && right(scope); };
    }
    var operation = binaryOperations[operator];
    return function (scope) { return operation(left(scope), right(scope)); };
}

Parser.prototype.parseBinary = function (level) {
    if (level >= binaryLevels.length) {
        return this.parseUnary();
    }
    var operators = binaryLevels[level];
    var left = this.parseBinary(level + 1);
    while (this.token.kind === "punctuator" && operators.indexOf(this.token.value) >= 0) {
        var operator = this.advance().value;
        left = binaryNode(operator, left, this.parseBinary(level + 1));
    }
    return left;
};

Parser.prototype.parseUnary = function () {
    if (this.token.kind === "punctuator") {
        var operator = this.token.value;
        if (operator === "!" || operator === "-" || operator === "+") {
            this.advance();
            var operand = this.parseUnary();
            if (operator === "!") {
                return function (scope) { return !operand(scope); };
            }
            if (operator === "-") {
                return function (scope) { return -operand(scope); };
            }
            return function (scope) { return +operand(scope); };
        }
    }
    return this.parsePrimary();
};

function constant(value) {
    return function () { return value; };
}

var hasOwn = Object.prototype.hasOwnProperty;

// A field of the record a filter tests. The record's fields hide NaN and
// Infinity, as variables would; true and false stay the literals.
function fieldNode(name) {
    if (name === "true" || name === "false") {
        return constant(literalNames[name]);
    }
    var literal = literalNames.hasOwnProperty(name);
    return function (record) {
        if (record !== null && typeof record === "object" && hasOwn.call(record, name)) {
            return record[name];
        }
        if (literal) {
            return literalNames[name];
        }
        throw new ReferenceError(name + " is not defined");
    };
}

Parser.prototype.parsePrimary = function () {
    var token = this.token;
    if (token.kind === "literal") {
        this.advance();
        return constant(token.value);
    }
    if (token.kind === "name") {
        this.advance();
        if (this.isPunctuator("(")) {
            return this.parseCall(token);
        }
        if (this.fieldNames) {
            return fieldNode(token.value);
        }
        if (literalNames.hasOwnProperty(token.value)) {
            return constant(literalNames[token.value]);
        }
        throw new ReferenceError(token.value + " is not defined");
    }
    if (this.isPunctuator("(")) {
        this.advance();
        var inner = this.parseBinary(0);
        this.expect(")");
        return inner;
    }
    if (this.isPunctuator("[")) {
        return this.parseList();
    }
    this.unexpected();
};

// A list of literals, such as a multiple-choice answer written into an
// expression. Each evaluation yields a new list.
Parser.prototype.parseList = function () {
    this.expect("[");
    var values = [];
    if (!this.isPunctuator("]")) {
        do {
            values.push(this.parseListLiteral());
        } while (this.isPunctuator(",") && this.advance());
    }
    this.expect("]");
    return function () { return values.slice(); };
};

Parser.prototype.parseListLiteral = function () {
    var sign = 0;
    if (this.isPunctuator("-") || this.isPunctuator("+")) {
        sign = this.advance().value === "-" ? -1 : 1;
    }
    var token = this.token;
    var value;
    if (token.kind === "literal") {
        value = token.value;
    } else if (token.kind === "name" && literalNames.hasOwnProperty(token.value)) {
        value = literalNames[token.value];
    } else {
        this.unexpected();
    }
    this.advance();
    if (sign !== 0) {
        if (typeof value !== "number") {
            throw syntaxError("Unexpected sign in list", token.position);
        }
        value = sign * value;
    }
    return value;
};

Parser.prototype.parseCall = function (nameToken) {
    var name = nameToken.value;
    if (this.fieldNames || !callable[name]) {
        throw new ReferenceError(name + " is not defined");
    }
    this.expect("(");
    var args = [];
    if (!this.isPunctuator(")")) {
        do {
            args.push(this.parseBinary(0));
        } while (this.isPunctuator(",") && this.advance());
    }
    this.expect(")");

    if (name === "_value" && args.length === 1) {
        var path = args[0];
        return function (scope) { return scope._value(path(scope)); };
    }
    return function (scope) {
        var values = new Array(args.length);
        for (var i = 0; i < args.length; i++) {
            values[i] = args[i](scope);
        }
        var operation = scope[name];
        if (typeof operation !== "function") {
            throw new TypeError(name + " is not a function");
        }
        return operation.apply(scope, values);
    };
};

// --- Programs -------------------------------------------------------------

var cacheLimit = 1000;

// Programs kept per text, emptied as a whole when full.
function ProgramCache(fieldNames) {
    this.fieldNames = fieldNames;
    this.programs = Object.create(null);
    this.size = 0;
}

// The program of a translated text. A text outside the language gives a
// program that throws its error when run.
ProgramCache.prototype.compile = function (text) {
    var key = text === undefined || text === null ? "" : String(text);
    var program = this.programs[key];
    if (program) {
        return program;
    }
    try {
        program = new Parser(key, this.fieldNames).parseProgram();
    } catch (error) {
        program = function () { throw error; };
    }
    if (this.size >= cacheLimit) {
        this.programs = Object.create(null);
        this.size = 0;
    }
    this.programs[key] = program;
    this.size++;
    return program;
};

var expressionPrograms = new ProgramCache(false);
var filterPrograms = new ProgramCache(true);

function compile(text) {
    return expressionPrograms.compile(text);
}

// The value of a translated text, its calls reaching the operations of scope.
function evaluate(text, scope) {
    return compile(text)(scope);
}

function compileFilter(text) {
    return filterPrograms.compile(text);
}

// The value of a choice filter for one record, its names reading the record's
// fields.
function evaluateFilter(text, record) {
    return compileFilter(text)(record);
}
