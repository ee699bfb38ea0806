import QtQml 2.15
import Terrix.Velkit 1.0

import "../model/XForm.js" as XFormJS
import "XFormTranslator.js" as Translator
import "XFormEvaluator.js" as Evaluator
import "XFormFunctions.js" as Functions

// One expression of a survey form bound to one node: its translation into the
// translated-expression language, the node paths it depends on, its evaluation
// against the form's values, and live bindings that follow its result. The
// form function library that evaluated expressions call is made of further
// operations of this object (the names in XFormEvaluator.js's callableNames).
//
// The library reaches the open form by the names its form view gives it:
// xform (locale and version), dataLists (the survey's lookup lists) and app
// (the application, for device and user properties).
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

    // --- The form function library -------------------------------------------

    function _formView() {
        return typeof xform !== "undefined" ? xform : null;
    }

    function selected(array, value) {
        return Functions.selected(array, value);
    }

    function count_selected(array) {
        if (arguments.length === 0) {
            throw new TypeError("count-selected needs a value");
        }
        return Functions.count_selected(array);
    }

    function _if(condition, a, b) {
        return condition ? a : b;
    }

    function _int(value) {
        return Functions._int(value);
    }

    function _boolean(value) {
        return Boolean(value);
    }

    function not(value) {
        return !value;
    }

    function number(value) {
        return Number(value);
    }

    function _string(value) {
        return Functions._string(value);
    }

    function string_length(value) {
        return Functions.string_length(value);
    }

    function concat() {
        return Functions.concat(arguments);
    }

    function join(separator) {
        return Functions.join(separator, Array.prototype.slice.call(arguments, 1));
    }

    function coalesce() {
        return Functions.coalesce(arguments);
    }

    function round(value, power) {
        return Functions.round(value, power);
    }

    function pow(value, power) {
        return Math.pow(value, power);
    }

    function substr(value, start, end) {
        return Functions.substr(value, start, end);
    }

    function regex(value, pattern) {
        return Functions.regex(value, pattern);
    }

    function uuid() {
        return Velkit.createUuidString(1);
    }

    function now() {
        return new Date();
    }

    function today() {
        return Functions.today();
    }

    function clearTime(date) {
        return Functions.clearTime(date);
    }

    function date(value) {
        return Functions.date(value);
    }

    function decimal_date_time(value) {
        return Functions.decimal_date_time(value);
    }

    function decimal_date(value) {
        return Functions.decimal_date(value);
    }

    function format_date(value, format) {
        var view = _formView();
        return Functions.format_date(value, format, view ? view.locale : undefined);
    }

    function pi() {
        return Math.PI;
    }

    function cos(value) {
        return Math.cos(value);
    }

    function sin(value) {
        return Math.sin(value);
    }

    function tan(value) {
        return Math.tan(value);
    }

    function acos(value) {
        return Math.acos(value);
    }

    function asin(value) {
        return Math.asin(value);
    }

    function atan(value) {
        return Math.atan(value);
    }

    function atan2(y, x) {
        return Math.atan2(y, x);
    }

    function sqrt(value) {
        return Math.sqrt(value);
    }

    function exp(value) {
        return Math.exp(value);
    }

    function exp10(value) {
        return Math.exp(value * Math.LN10);
    }

    function log(value) {
        return Math.log(value);
    }

    function log10(value) {
        return Math.log(value) / Math.LN10;
    }

    function min() {
        return Functions.min(arguments);
    }

    function max() {
        return Functions.max(arguments);
    }

    function random() {
        return Math.random();
    }

    function version() {
        var view = _formView();
        return view ? view.version : undefined;
    }

    function once(value) {
        return value;
    }

    function property(name) {
        return XFormJS.systemProperty(typeof app !== "undefined" ? app : null, name);
    }

    function pulldata() {
        return Functions.pulldata(arguments, typeof dataLists !== "undefined" ? dataLists : null, debug);
    }

    function pulldata_list(listName, nameField, keyField, keyValue) {
        return Functions.pulldata_list(typeof dataLists !== "undefined" ? dataLists : null,
                                       listName, nameField, keyField, keyValue);
    }

    function pulldata_geopoint(geopoint, propertyName) {
        return Functions.pulldata_geopoint(geopoint, propertyName, debug);
    }
}
