import QtQml 2.15

import "../../app/qml/XForms/expressions"
import "../../app/qml/XForms/expressions/XFormTranslator.js" as Translator
import "../../app/qml/XForms/expressions/XFormEvaluator.js" as Evaluator

// A generated form of chains of hidden calculations: chain k starts at the
// input /data/in_k, and each of its calculations adds one to the one before.
QtObject {
    id: bench

    property int chains: 50
    property int depth: 20
    property var calculations: []
    property int round: 0

    property BenchFormData formData: BenchFormData {}

    property Component calculateComponent: Component {
        XFormCalculate {}
    }

    function field(nodeset, type, calculate) {
        var bind = { "@nodeset": nodeset, "@type": type };
        if (calculate) {
            bind["@calculate"] = calculate;
        }
        var made = { name: nodeset.split("/").pop(), nodeset: nodeset, binding: bind, calculate: calculate };
        formData.fields[nodeset] = made;
        return made;
    }

    function build() {
        for (var k = 0; k < chains; k++) {
            var input = "/data/in_" + k;
            field(input, "int");
            formData.values[input] = 0;
            var previous = input;
            for (var i = 0; i < depth; i++) {
                var nodeset = "/data/c_" + k + "_" + i;
                var made = field(nodeset, "int", previous + " + 1");
                calculations.push(calculateComponent.createObject(bench, { formData: formData, field: made }));
                previous = nodeset;
            }
        }
        formData.expressionsList.enabled = true;
        formData.expressionsList.updateExpressions();
        return formData.expressionsList.expressions.length;
    }

    // Stores a new value into the input of the next chain; the chain's
    // calculations follow. Returns the number of values stored.
    function storeNext() {
        var before = formData.counts.stores;
        var k = round % chains;
        round++;
        formData.setValue(formData.fields["/data/in_" + k].binding, round);
        return formData.counts.stores - before;
    }

    function lastValueOfChain(k) {
        return formData.values["/data/c_" + k + "_" + (depth - 1)];
    }

    // The translated texts of the form's expressions, for evaluation alone.
    function translatedTexts() {
        return formData.expressionsList.expressions.map(function (expression) { return expression.jsExpression; });
    }

    function evaluateAll(texts, scope) {
        var sum = 0;
        for (var i = 0; i < texts.length; i++) {
            sum += Evaluator.evaluate(texts[i], scope);
        }
        return sum;
    }

    // The same texts handed to the script engine, as a peer for the evaluator.
    function scriptFunctions(texts) {
        return texts.map(function (text) { return new Function("scope", "var _value = function (n) { return scope._value(n); }; return " + text + ";"); });
    }

    function evaluateAllByScript(functions, scope) {
        var sum = 0;
        for (var i = 0; i < functions.length; i++) {
            sum += functions[i](scope);
        }
        return sum;
    }
}
