import QtQml 2.15

import "XFormTranslator.js" as Translator
import "XFormEvaluator.js" as Evaluator

// The choices a select question offers right now: the items of a named list
// (a secondary instance of the form, or a list of the survey's external
// choices) that pass the question's choice filter. The filter is registered
// in the form's expression list; it runs once when the itemset is complete,
// and again whenever a value it reads has changed. Labels of external lists
// are taken in the form's language and follow its changes.
QtObject {
    id: itemsetObject

    property var itemset
    property var formData
    // The form view, whose itemsets and language the choices come from.
    property var formView: typeof xform !== "undefined" ? xform : null

    property string nodeset: itemset && itemset["@nodeset"] ? itemset["@nodeset"] : ""
    property string valueRef: itemset && itemset.value && itemset.value["@ref"] ? itemset.value["@ref"] : ""
    property string labelRef: itemset && itemset.label && itemset.label["@ref"] ? itemset.label["@ref"] : ""
    property string labelProperty
    // Whether labelProperty names the id of a translation (jr:itext) rather
    // than the label's text.
    property bool translatedLabels: true
    property string listName
    property string expression
    property var expressionInstance
    property var expressionNodesets: []
    property var items
    property string filterExpression
    property var filteredItems: []
    property var nodesetValues
    property var previousNodesetValues

    property bool _completed: false
    property bool _filtered: false

    readonly property bool isExternal: itemset ? itemset.external === true : false

    property Connections _languageConnection: Connections {
        target: itemsetObject.formView
        ignoreUnknownSignals: true
        function onLanguageChanged() {
            itemsetObject.refilterForLanguage();
        }
    }

    onNodesetValuesChanged: {
        if (_completed) {
            compareNodesetValues();
        }
    }

    Component.onCompleted: complete()

    function complete() {
        console.log("itemset:", JSON.stringify(itemset, undefined, 2));
        console.log("nodeset:", nodeset, "valueRef:", valueRef, "labelRef:", labelRef);

        var label = /jr:itext\((.*)\)/.exec(labelRef);
        if (label) {
            labelProperty = label[1];
            translatedLabels = true;
        } else if (/^[A-Za-z_][0-9A-Za-z_.\-]*$/.test(labelRef)) {
            // A label field holding the label's text, as forms without
            // translations write it.
            labelProperty = labelRef;
            translatedLabels = false;
        } else {
            console.error("Itemset label reference not supported:", labelRef);
            return;
        }
        console.log("labelProperty:", labelProperty);

        var filtered = /instance\(\s*\'([A-Za-z0-9_]+)\'\s*\)([0-9A-Za-z_\/.']+)\[([0-9A-Za-z=_\ \/]+)\]/.exec(nodeset);
        var unfiltered = /^\s*instance\(\s*\'([A-Za-z0-9_]+)\'\s*\)([0-9A-Za-z_\/.']+)\s*$/.exec(nodeset);
        if (filtered) {
            listName = filtered[1];
            expression = filtered[3];
        } else if (unfiltered) {
            listName = unfiltered[1];
            expression = "";
        } else {
            console.error("Itemset nodeset not supported:", nodeset);
            return;
        }
        console.log("listName:", listName);
        console.log("expression:", expression);

        var view = formView;
        items = view && view.itemsets ? view.itemsets.findItems(listName) : [];
        console.log("items count:", items ? items.length : 0);

        if (expression.length > 0) {
            expressionInstance = formData.expressionsList.addExpression(expression, "", "select");
            expressionNodesets = expressionInstance.nodesets;
            nodesetValues = expressionInstance.nodesetValuesBinding();
        }
        _completed = true;
        compareNodesetValues();
        // A filter that reads no value, or whose values all read as none,
        // finds no change; it runs once now so that its choices appear.
        if (!_filtered) {
            runFilter();
        }
    }

    // Two values the filter reads are the same when they compare equal as
    // the script language's != has it; dates with the same time, and two
    // numbers that are not numbers, are the same too.
    function isChanged(value, previous) {
        if (value instanceof Date && previous instanceof Date) {
            return isChanged(value.getTime(), previous.getTime());
        }
        if (typeof value === "number" && typeof previous === "number" && isNaN(value) && isNaN(previous)) {
            return false;
        }
        if (Array.isArray(value) && Array.isArray(previous)) {
            return JSON.stringify(value) !== JSON.stringify(previous);
        }
        return value != previous;
    }

    // Runs the filter when a value it reads differs from the one it last ran
    // with. Every value is compared.
    function compareNodesetValues() {
        var values = nodesetValues || {};
        if (formData && formData.recordLog) {
            console.debug(formData.recordLog, "onNodesetValuesChanged:", JSON.stringify(values, undefined, 2));
        }
        if (!previousNodesetValues) {
            previousNodesetValues = {};
        }
        var changed = false;
        for (var i = 0; i < expressionNodesets.length; i++) {
            var path = expressionNodesets[i];
            if (isChanged(values[path], previousNodesetValues[path])) {
                previousNodesetValues[path] = values[path];
                changed = true;
            }
        }
        console.log("Itemset changed:", changed);
        if (changed) {
            runFilter();
        }
    }

    // Translates the filter with the current answers written into it as
    // literals, and filters the items with it.
    function runFilter() {
        _filtered = true;
        filterExpression = expression.length > 0
                ? expressionInstance.translate(expression, "", undefined, valueToken)
                : "true";
        var choices = filterItems(filterExpression);
        if (choices) {
            filteredItems = choices;
        }
    }

    // The literal of a node's current value: an answer is written as an
    // escaped literal, so whatever it holds it stays one value.
    function valueToken(nodeset) {
        return Translator.valueLiteral(formData.valueById(nodeset));
    }

    function translatedLabel(item, translatedLabelProperty) {
        var translated = item[translatedLabelProperty];
        return translated !== undefined && translated !== null && translated !== ""
                ? translated : item[labelProperty];
    }

    // The choices whose item passes the filter, in item order; null, with the
    // error logged, when the filter fails for an item.
    function filterItems(expression) {
        if (!Array.isArray(items)) {
            return [];
        }
        var language = formView ? formView.language : "";
        // The filter holds the answers it reads: only its nodeset is logged
        // by default.
        console.log("Filtering", items.length, "items of", nodeset, "language:", language);
        if (formData && formData.recordLog) {
            console.debug(formData.recordLog, "Filtering with expression:", expression);
        }
        var translatedLabelProperty = labelProperty + "::" + language;
        var program = Evaluator.compileFilter(expression);
        var choices = [];
        try {
            for (var i = 0; i < items.length; i++) {
                var item = items[i];
                if (program(item)) {
                    choices.push({ value: item[valueRef], label: choiceLabel(item, translatedLabelProperty) });
                }
            }
        } catch (error) {
            console.error(String(error), "in choice filter:", expression, "list:", listName);
            return null;
        }
        console.log("# Filtered:", choices.length);
        return choices;
    }

    function choiceLabel(item, translatedLabelProperty) {
        if (isExternal || !translatedLabels) {
            return translatedLabel(item, translatedLabelProperty);
        }
        return { "@ref": "jr:itext('" + item[labelProperty] + "')" };
    }

    function refilterForLanguage() {
        console.log("Language:", formView ? formView.language : "");
        if (isExternal && _completed) {
            var choices = filterItems(filterExpression);
            if (choices) {
                filteredItems = choices;
            }
        }
    }
}
