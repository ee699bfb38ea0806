.pragma library

// Rewrites a form's XPath expression into the translated-expression language
// that XFormEvaluator.js runs, collecting the node paths it depends on.
//
// The expression is cut into tokens (quoted texts, words, single characters)
// and each token is rewritten on its own: operator words become script
// operators, paths become the value callback's text, and the XPath spellings of
// library functions become their library names. Working on tokens keeps quoted
// texts and longer names (such as "point(") untouched.

// Quoted text in either quote, a word, or any single character except a line
// terminator (line terminators are dropped).
var tokenPattern = /(['][^']*['])|(["][^"]*["])|([0-9A-Za-z_\-\/.']+)|./g;

// XPath operator words, matched in any letter case.
var operatorWords = {
    "or": "||",
    "and": "&&",
    "mod": "%",
    "div": "/"
};

// XPath function names whose library operation has another name. They are
// renamed only when the opening parenthesis follows directly.
var functionNames = {
    "string-length": "string_length",
    "count-selected": "count_selected",
    "decimal-date-time": "decimal_date_time",
    "decimal-date": "decimal_date",
    "format-date": "format_date",
    "boolean": "_boolean",
    "int": "_int",
    "if": "_if",
    "string": "_string"
};

function tokenize(expression) {
    if (expression === undefined || expression === null) {
        return [];
    }
    return String(expression).match(tokenPattern) || [];
}

// A script string literal of a text, in double quotes, safe for any content.
function quoteText(text) {
    return "\"" + String(text).replace(/[\\"\u0000-\u001f\u2028\u2029]/g, function (c) {
        switch (c) {
        case "\\": return "\\\\";
        case "\"": return "\\\"";
        case "\n": return "\\n";
        case "\r": return "\\r";
        case "\t": return "\\t";
        }
        var hex = c.charCodeAt(0).toString(16);
        return "\\u" + "0000".substring(hex.length) + hex;
    }) + "\"";
}

// The literal of a form value in the translated-expression language, so that
// an answer written into an expression (a constraint checked against a value,
// a choice filter with the current answers) reads as that value and can
// neither end its literal nor add script: texts are quoted and escaped,
// numbers and truth values are written as such, no value is the empty text,
// and a list becomes a list of literals. Other objects and null are written
// as the text of their JSON form.
function valueLiteral(value) {
    switch (typeof value) {
    case "undefined":
        return "\"\"";
    case "string":
        return quoteText(value);
    case "boolean":
        return value ? "true" : "false";
    case "number":
        return numberLiteral(value);
    }
    if (Array.isArray(value)) {
        return "[" + value.map(listElementLiteral).join(",") + "]";
    }
    var json = JSON.stringify(value);
    console.warn("valueLiteral: written as its JSON text:", json);
    return quoteText(json === undefined ? "" : json);
}

function numberLiteral(value) {
    if (isNaN(value)) {
        return "NaN";
    }
    return String(value);
}

// The literals a list holds: null and no value become the empty text.
function listElementLiteral(value) {
    if (value === null || value === undefined) {
        return "\"\"";
    }
    if (typeof value === "object") {
        var json = JSON.stringify(value);
        return quoteText(json === undefined ? "" : json);
    }
    return valueLiteral(value);
}

// The absolute path of a relative reference: "." is the current node, ".." its
// parent, and other steps go down from there ("./x" is a child of the current
// node, "../x" a sibling).
function resolveRelative(thisNodeset, reference) {
    var base = typeof thisNodeset === "string" ? thisNodeset : "";
    var steps = base.split("/").filter(function (step) { return step.length > 0; });
    var parts = reference.split("/");
    for (var i = 0; i < parts.length; i++) {
        var part = parts[i];
        if (part === "" || part === ".") {
            continue;
        }
        if (part === "..") {
            steps.pop();
        } else {
            steps.push(part);
        }
    }
    return steps.length > 0 ? "/" + steps.join("/") : "";
}

function isDecimalFraction(token) {
    return /^\.[0-9]/.test(token);
}

// translate(expression, thisNodeset, nodesets, valueCallback, debug) → text
// nodesets: a list that receives each referenced path once, in order of first
// reference; any other value collects nothing.
function translate(expression, thisNodeset, nodesets, valueCallback, debug) {
    if (typeof valueCallback !== "function") {
        console.error("valueCallback not a function:", typeof valueCallback);
    }

    var tokens = tokenize(expression);
    if (debug) {
        console.log("expression tokens:", JSON.stringify(tokens));
    }

    var collect = Array.isArray(nodesets);

    function reference(path) {
        if (typeof valueCallback !== "function") {
            throw new TypeError("valueCallback is not a function");
        }
        var text = valueCallback(path);
        if (collect && typeof path === "string" && path.length > 0 && nodesets.indexOf(path) < 0) {
            nodesets.push(path);
        }
        return text;
    }

    var pieces = [];
    for (var i = 0; i < tokens.length; i++) {
        var token = tokens[i];

        if (token === "=") {
            // "<=", ">=" and "!=" stay as they are; a lone "=" compares.
            var previous = tokens[i - 1];
            pieces.push(previous === "<" || previous === ">" || previous === "!" ? "=" : "==");
            continue;
        }

        var lower = token.toLowerCase();
        if (operatorWords.hasOwnProperty(lower)) {
            pieces.push(operatorWords[lower]);
            continue;
        }

        if (token === ".") {
            pieces.push(reference(thisNodeset));
            continue;
        }

        switch (token.charAt(0)) {
        case "/":
            pieces.push(reference(token));
            break;
        case ".":
            pieces.push(isDecimalFraction(token) ? token : reference(resolveRelative(thisNodeset, token)));
            break;
        case "'":
        case "\"":
            // A backslash of the form's text stays a plain character.
            pieces.push(token.replace(/\\/g, "\\\\"));
            break;
        default:
            if (tokens[i + 1] === "(") {
                if (functionNames.hasOwnProperty(token)) {
                    pieces.push(functionNames[token]);
                    break;
                }
                if ((token === "true" || token === "false") && tokens[i + 2] === ")") {
                    pieces.push(token);
                    i += 2;
                    break;
                }
            }
            pieces.push(token);
            break;
        }
    }

    var translated = pieces.join("");
    if (debug) {
        console.log("expression", expression, "==>>", translated);
    }
    return translated;
}
