import QtQml 2.15

import "XForm.js" as XFormJS
import "XFormTranslator.js" as Translator
import "XFormEvaluator.js" as Evaluator

// One expression of a survey form bound to one node: its translation into the
// translated-expression language, the node paths it depends on, its evaluation
// against the form's values, and live bindings that follow its result. The
// form function library that evaluated expressions call is made of further
// operations of this object.
QtObject {
    id: expressionObject

    property var getValue
    property var thisNodeset
    property string expression
    property var purpose
    property string jsExpression
    property var nodesets: []
    property bool debug: false
    property var errorResult
    property bool isOnce: false
    property bool _bindingTrigger: false

    // A form value changed at the path nodeset; the expression list emits it.
    signal valueChanged(var nodeset, var value)

    onExpressionChanged: update()
    onThisNodesetChanged: update()

    onValueChanged: {
        if (nodeset === undefined || nodeset === null || nodeset === "" || dependsOn(nodeset)) {
            _bindingTrigger = !_bindingTrigger;
        }
    }

    function update() {
        isOnce = typeof thisNodeset === "string" && thisNodeset.length > 0
                && expression.trim().indexOf("once(") === 0;
        var paths = [];
        nodesets = paths;
        jsExpression = translate(expression, thisNodeset, paths, _valueRef);
        // The list was filled after it was assigned; assign again so that
        // readers see the collected paths.
        nodesets = paths;
        if (isOnce && debug) {
            console.log("once expression for", purpose, "nodeset:", thisNodeset, "expression:", expression);
        }
    }

    function dependsOn(nodeset) {
        return nodesets.indexOf(nodeset) >= 0;
    }

    function translate(expression, thisNodeset, nodesets, valueCallback) {
        return Translator.translate(expression, thisNodeset, nodesets, valueCallback, debug);
    }

    // The reference that reads a node's value, with the path written as an
    // escaped text literal.
    function _valueRef(nodeset) {
        return "_value(" + Translator.quoteText(nodeset === undefined || nodeset === null ? "" : nodeset) + ")";
    }

    function _value(nodeset) {
        if (typeof getValue !== "function") {
            console.error("getValue not defined");
            return undefined;
        }
        var value = getValue(nodeset);
        if (value === null || value === undefined) {
            value = "";
        }
        if (debug) {
            console.log("_value:", typeof value, "nodeset:", nodeset, "=", value);
        }
        return value;
    }

    // { value } of the translated text, or { error } when it is outside the
    // translated-expression language or an operation raised an error.
    function _run(text) {
        try {
            return { value: Evaluator.evaluate(text, expressionObject) };
        } catch (error) {
            return { error: error };
        }
    }

    function _onceValue() {
        if (typeof getValue !== "function") {
            console.error("getValue not defined");
            return undefined;
        }
        var current = getValue(thisNodeset);
        if (debug) {
            console.log("once:", purpose, "value:", current, "nodeset:", thisNodeset);
        }
        return current;
    }

    // The result, or failureResult when evaluation fails and no error result
    // is given (undefined failureResult stands for the error text).
    function _evaluate(errorResult, failureResult) {
        if (isOnce) {
            var current = _onceValue();
            if (!XFormJS.isEmpty(current)) {
                return current;
            }
        }
        var outcome = _run(jsExpression);
        var result = outcome.value;
        if (outcome.hasOwnProperty("error")) {
            console.error(String(outcome.error), "in expression:", jsExpression, "xml expression:", expression);
            if (errorResult !== undefined) {
                result = errorResult;
            } else if (failureResult !== undefined) {
                result = failureResult;
            } else {
                result = String(outcome.error) + " in expression: " + expression;
            }
        }
        if (debug) {
            console.log("evaluated:", result, "type:", typeof result, "from:", expression);
        }
        return result;
    }

    function evaluate(errorResult) {
        return _evaluate(errorResult, undefined);
    }

    function tryEval(text, errorResult) {
        var outcome = _run(text);
        var result = outcome.value;
        if (outcome.hasOwnProperty("error")) {
            console.error(String(outcome.error), "in expression:", text);
            result = errorResult !== undefined
                    ? errorResult
                    : String(outcome.error) + " in expression: " + text;
        }
        if (debug) {
            console.log("tryEval:", result, "type:", typeof result, "from:", text);
        }
        return result;
    }

    // Live bindings. Each reads the trigger and the properties that decide the
    // result, so a bound property is recomputed when any of them changes.

    // A failed calculation gives the empty text unless errorResult is set:
    // the error is logged and never becomes a value of the form.
    function binding() {
        return Qt.binding(function () {
            _bindingTrigger; jsExpression; isOnce; thisNodeset;
            return _evaluate(errorResult, "");
        });
    }

    function boolBinding(errorResult) {
        return Qt.binding(function () {
            _bindingTrigger; jsExpression; isOnce; thisNodeset;
            return Boolean(_evaluate(errorResult, undefined));
        });
    }

    function numberBinding() {
        return Qt.binding(function () {
            _bindingTrigger; jsExpression; isOnce; thisNodeset;
            return Number(_evaluate(errorResult, NaN));
        });
    }

    function nodesetValuesBinding() {
        return Qt.binding(function () {
            _bindingTrigger;
            return nodesetValues();
        });
    }

    function nodesetValues() {
        var values = {};
        for (var i = 0; i < nodesets.length; i++) {
            values[nodesets[i]] = typeof getValue === "function" ? getValue(nodesets[i]) : undefined;
        }
        return values;
    }
}
