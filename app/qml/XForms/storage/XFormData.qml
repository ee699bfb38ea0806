import QtQuick 2.15

import Terrix.Velkit 1.0

import "../expressions"
import "../../Portal"
import "../model"
import "../model/XForm.js" as XFormJS
import "XFormFeatures.js" as Features
import "../model/XFormPrint.js" as Print
import "../model/XFormRecord.js" as Record
import "../model/XFormValidation.js" as Validation

// The record being edited in one open form: its values as Instance data (one
// row object for the form's table holding, under each repeat's name, the list
// of that repeat's rows), the current row of every repeat, and the live
// expressions of the form. Controls write values only through setValue, which
// tells every expression that reads the value before it returns.
//
// The work is done on plain data by XFormRecord.js (tables and rows),
// XFormValidation.js, XFormFeatures.js and XFormPrint.js; this item holds the
// record and its live expressions. It reads the open form only through view:
// its controlNodes, calculateNodes, textLookup, locale and title.
Item {
    id: formData

    readonly property RecordLog recordLog: RecordLog {}
    property var instance: ({})
    // Current row number of each repeat table, by table name.
    property var tableRowIndicies
    // The Binding of the latest setValue: a control compares it with its own
    // to tell its own edits from calculated changes.
    property var changeBinding
    property bool debug: false
    property XFormSchema schema
    property string snippetExpression: ""
    property var instanceNameBinding
    property int defaultWkid: 4326
    property alias expressionsList: expressionsList
    // True while a repeat loads one of its rows into its controls: what the
    // controls store meanwhile is not written to the record.
    property bool loadingRow: false
    // The point used where a geometry value is missing.
    // The open form this record belongs to (set by the form view).
    property var view: null
    property var nullGeometry: ({
        "spatialReference": { "wkid": 4326 },
        "x": 0,
        "y": 0,
        "z": NaN
    })

    // A repeat (name; every repeat when empty) is to show row rowIndex, or,
    // with a negative rowIndex, to read its rows again and show the first.
    signal tableRowIndexChanged(string name, int rowIndex)

    Component {
        id: constraintComponent

        XFormConstraint {}
    }

    XFormExpressionList {
        id: expressionsList

        getValue: formData.typedValue
        debug: formData.debug
    }

    // --- Tables and rows -----------------------------------------------------

    function tableNode(name) {
        var table = schema && schema.tableNodes ? schema.tableNodes[name] : undefined;
        if (!table) {
            console.error("No table named", name);
        }
        return table;
    }

    // The current row of a repeat is read only when a repeat is reached: the
    // expressions of the form's own table do not follow tableRowIndicies.

    // The row of a table: the root table's only row, or row rowIndex (when
    // a number; else the current row) of a repeat, found inside the current
    // rows of the repeats that enclose it. Made as needed unless noCreate is
    // set.
    function getTableRow(name, rowIndex, noCreate) {
        var table = tableNode(name);
        return table ? Record.tableRow(instance, tableRowIndex, table, rowIndex, noCreate) : undefined;
    }

    // The list of a repeat's rows, inside the current row of the table that
    // encloses it; made when missing.
    function getTableRows(name) {
        var table = tableNode(name);
        if (!table || table.parentNames.length === 0) {
            console.error("getTableRows: not a repeat table:", name);
            return [];
        }
        return Record.tableRows(instance, tableRowIndex, table);
    }

    function tableRowIndex(name) {
        return Record.currentRowIndex(tableRowIndicies, name);
    }

    function setTableRowIndex(name, rowIndex) {
        if (!tableRowIndicies) {
            tableRowIndicies = {};
        }
        var previous = tableRowIndicies[name];
        if (previous === rowIndex) {
            return;
        }
        console.log("setTableRowIndex:", name, rowIndex, "was:", previous);
        tableRowIndicies[name] = rowIndex;
        tableRowIndexChanged(name, rowIndex);
    }

    function deleteTableRow(name, rowIndex) {
        var rows = getTableRows(name);
        if (!(rowIndex >= 0 && rowIndex < rows.length)) {
            console.log("deleteTableRow:", name, rowIndex, "out of range", rows.length);
            return false;
        }
        rows.splice(rowIndex, 1);
        if (rowIndex > 0 && rowIndex >= rows.length) {
            rowIndex = rows.length - 1;
        }
        tableRowIndexChanged(name, rowIndex);
        return true;
    }

    function setTableRows(name, rowCount) {
        console.log("setTableRows", name, rowCount);
        Record.resizeRows(getTableRows(name), rowCount);
    }

    // --- Values --------------------------------------------------------------

    function schemaBuilt() {
        return !!schema && !!schema.schema;
    }

    function fieldNode(nodeset) {
        return schema && schema.fieldNodes ? schema.fieldNodes[nodeset] : undefined;
    }

    function value(binding) {
        return valueById(binding ? binding["@nodeset"] : undefined);
    }

    // The current row's value of a field in its binding's type; the value
    // getter of every expression.
    function typedValue(nodeset) {
        var field = fieldNode(nodeset);
        if (!field && !schemaBuilt()) {
            // Expressions made while the view builds its controls are
            // evaluated again once the schema exists.
            return undefined;
        }
        if (!field) {
            console.error("typedValue: No matching field for:", nodeset);
            return undefined;
        }
        var row = getTableRow(field.tableName, undefined, true);
        if (!row) {
            if (debug) {
                console.log("typedValued empty data:", field.tableName);
            }
            return XFormJS.toBindingType(undefined, field.binding);
        }
        var result = XFormJS.toBindingType(row[field.name], field.binding);
        if (debug) {
            console.log("typedValue:", typeof result, nodeset, "=", result);
        }
        return result;
    }

    // The current row's raw value of a field: "" when the row has none,
    // undefined when there is no such field or row.
    function valueById(id) {
        var field = fieldNode(id);
        if (!field) {
            console.error("valueById: No matching field for", id);
            return undefined;
        }
        var row = getTableRow(field.tableName, undefined, true);
        if (!row) {
            return undefined;
        }
        var member = row[field.name];
        if (debug) {
            console.log("valueById:", typeof member, id, "=", member);
        }
        return member === undefined ? "" : member;
    }

    // The raw value of a field in values, or in the field's current row.
    function valueByField(field, values) {
        var row = values ? values : getTableRow(field.tableName, undefined, true);
        if (!row) {
            return undefined;
        }
        var member = row[field.name];
        if (debug) {
            console.log("valueByField", field.name, "=", member);
        }
        return member;
    }

    // Stores a value unchanged in the row (the current row unless rowIndex is
    // a number) and re-evaluates, before returning, every expression that
    // reads it.
    function setValue(binding, value, rowIndex) {
        if (debug) {
            console.log("setValue", value, "binding", JSON.stringify(binding, undefined, 2));
        }
        if (loadingRow) {
            return;
        }
        var nodeset = binding ? binding["@nodeset"] : undefined;
        var field = fieldNode(nodeset);
        if (!field) {
            console.error("setValue: No matching field for", nodeset);
            return;
        }
        setFieldValue(field, value, rowIndex);
        if (debug) {
            console.log("setValue: instance", JSON.stringify(instance, undefined, 2));
        }
        changeBinding = binding;
        expressionsList.valueChanged(nodeset, value);
    }

    // Stores a value without telling the expressions.
    function setFieldValue(field, value, rowIndex) {
        if (debug) {
            console.log("table", field.tableName, "rowIndex", rowIndex, "field", field.name, "value", value);
        }
        if (loadingRow) {
            return;
        }
        var row = getTableRow(field.tableName, rowIndex, false);
        if (row) {
            row[field.name] = value;
        }
    }

    // --- Live bindings -------------------------------------------------------

    // True while the Binding's relevance expression holds, and when it fails.
    function relevantBinding(binding) {
        return expressionsList.addExpression(binding["@relevant"], binding["@nodeset"], "relevant").boolBinding(true);
    }

    function calculateBinding(binding) {
        if (!binding || !binding["@calculate"]) {
            return "";
        }
        return expressionsList.addExpression(binding["@calculate"], binding["@nodeset"], "calculate").binding();
    }

    // The constraint object of a question, owned by its control.
    function createConstraint(control, binding) {
        var expression = binding["@constraint"];
        var message = binding["@jr:constraintMsg"];
        message = message === undefined || message === null ? "" : message;
        console.log("createConstraint", expression, "message:", message);
        return constraintComponent.createObject(control, {
            "binding": binding,
            "expression": expression,
            "message": message
        });
    }

    function numberBinding(expression, purpose) {
        return expressionsList.addExpression(expression, undefined, purpose).numberBinding();
    }

    // --- Walking every row -------------------------------------------------

    // Calls visit(row, rowIndex) for every row of a repeat table held by the
    // parent row, with that row made current for the expressions (silently:
    // the repeats are not told). Stops at the first visit that returns a true
    // value, leaving its row current, and returns that value; otherwise the
    // current row number is restored.
    function visitRows(table, parentRow, visit) {
        if (!tableRowIndicies) {
            tableRowIndicies = {};
        }
        return Record.visitRows(tableRowIndicies, table, parentRow, visit);
    }

    // --- Record validation -------------------------------------------------

    // The first problem of the record, or nothing: required values and
    // constraints of the form's row and of every row of every repeat (depth
    // first), then hidden calculations, then the controls' own input.
    function validate() {
        var table = schema ? schema.schema : undefined;
        if (!table) {
            return { "message": "Null table" };
        }
        return validateRows(table, instance[table.name])
                || checkCalculateConstraints()
                || checkControlConstraints();
    }

    // Validates a row and every row of its repeats. A failing repeat row is
    // made current and shown, so that its question can take the focus.
    function validateRows(table, data) {
        var error = Validation.checkRow(table, data, validationView);
        if (error) {
            return error;
        }
        for (var i = 0; i < table.relatedTables.length; i++) {
            var related = table.relatedTables[i];
            error = visitRows(related, data, function (row) {
                return validateRows(related, row);
            });
            if (error) {
                var rowIndex = tableRowIndicies[related.name];
                tableRowIndexChanged(related.name, rowIndex);
                if (error.tableName === undefined) {
                    error.tableName = related.name;
                    error.rowIndex = rowIndex;
                }
                return error;
            }
        }
        return undefined;
    }

    // The first problem of one row and of the current rows of its repeats
    // (the repeat control checks its row with it before leaving it).
    function validateData(table, data) {
        var error = Validation.checkRow(table, data, validationView);
        if (error) {
            return error;
        }
        for (var i = 0; i < table.relatedTables.length; i++) {
            var related = table.relatedTables[i];
            if (getTableRows(related.name).length === 0) {
                continue;
            }
            error = validateData(related, getTableRow(related.name));
            if (error) {
                return error;
            }
        }
        return undefined;
    }

    function viewControlNode(nodeset) {
        var nodes = view && view.controlNodes ? view.controlNodes : undefined;
        return nodes ? nodes[nodeset] : undefined;
    }

    // What the checks ask of the open form.
    readonly property var validationView: ({
        "controlNode": viewControlNode,
        "textLookup": function (text) {
            return view && typeof view.textLookup === "function" ? view.textLookup(text) : text;
        }
    })

    function isHidden(controlNode) {
        return Validation.isHidden(controlNode);
    }

    function checkRequired(table, data) {
        return Validation.checkRequired(table, data, validationView);
    }

    function checkConstraints(table, data) {
        return Validation.checkConstraints(table, data, validationView);
    }

    function checkCalculateConstraints() {
        return Validation.checkCalculateConstraints(view ? view.calculateNodes : undefined);
    }

    function checkControlConstraints() {
        return Validation.checkControlConstraints(view && view.controlNodes ? view.controlNodes : {},
                                                  function (nodeset) { return !!fieldNode(nodeset); },
                                                  function (nodeset) {
                                                      var field = fieldNode(nodeset);
                                                      return !!field && !XFormJS.isEmpty(valueByField(field));
                                                  });
    }

    // Whether a row is null or has no member holding anything but undefined.
    function isEmpty(o) {
        return Record.isEmptyRow(o);
    }

    // --- Feature conversion --------------------------------------------------

    readonly property var numericFieldTypes: Features.numericFieldTypes

    // One row (by default the current row of the form's table) as a feature.
    function toFeature(table, data) {
        if (!table) {
            table = schema.schema;
        }
        if (!data) {
            data = getTableRow(table.name, undefined, true);
        }
        return Features.toFeature(table, data, defaultWkid);
    }

    function featureValue(value, field) {
        return Features.featureValue(value, field);
    }

    function featureValueString(value, field) {
        return Features.featureValueString(value, field);
    }

    function featureValueDate(value, field) {
        return Features.featureValueDate(value, field);
    }

    function featureValueDateTime(value, field) {
        return Features.featureValueDateTime(value, field);
    }

    function featureValueTime(value, field) {
        return Features.featureValueTime(value, field);
    }

    // The record as per-table feature edits: the form's table first, then
    // each repeat as its first row is added; every parent feature gets a new
    // braced key that its child features carry.
    function toFeatureData() {
        var table = schema.schema;
        var row = instance[table.name] || getTableRow(table.name, undefined, true);
        var edits = Features.featureEdits(table, row, defaultWkid, newFeatureKey);
        console.debug(recordLog, "edits:", JSON.stringify(edits, undefined, 2));
        return edits;
    }

    // Adds to addFeatures the features of the rows that parentRow holds for
    // each of the table's repeats, tied to parentFeature, and recurses.
    function addChildFeatures(addFeatures, table, parentFeature, parentRow) {
        Features.addChildFeatures(addFeatures, table, parentFeature, parentRow, defaultWkid, newFeatureKey);
    }

    // A new braced key tying child features to their parent.
    function newFeatureKey() {
        return Velkit.createUuidString(0);
    }

    // --- Snippet and automatic geometry ------------------------------------

    // The record's one-line summary: the instance-name calculation, else the
    // snippet expression, else the first five plain values.
    function snippet() {
        var table = schema.schema;
        var row = instance[table.name] || {};

        if (instanceNameBinding !== null && typeof instanceNameBinding === "object") {
            var calculate = instanceNameBinding["@calculate"];
            if (calculate > "") {
                var result = expressionsList.addExpression(calculate, instanceNameBinding["@nodeset"], "calculate").evaluate();
                // A calculation that gives nothing falls through to the
                // other sources instead of failing the save.
                if (!XFormJS.isNullOrUndefined(result) && String(result).length > 0) {
                    return result.toString();
                }
            }
        }

        return Print.snippetText(table, row, snippetExpression, view ? view.locale : Qt.locale());
    }

    // Puts a position into the automatic location field(s) of the form's
    // table; true when a field was set.
    function updateAutoGeometry(position, wkid) {
        if (!wkid) {
            wkid = defaultWkid;
        }
        var point = Features.positionPoint(position, wkid);
        var updated = false;
        schema.schema.fields.forEach(function (field) {
            if (Features.isAutoPointField(field)) {
                setFieldValue(field, point);
                updated = true;
            }
        });
        return updated;
    }

    // --- Print object ----------------------------------------------------------

    // The form's title and the printable fields of a row (the current row of
    // the table, by default of the main table) with their labels, print
    // styles and values formatted for printing.
    function toPrintObject(table, data) {
        if (!table) {
            table = schema.schema;
        }
        if (!data) {
            data = getTableRow(table.name) || {};
        }
        return Print.printObject(table, data, view && view.title !== undefined ? view.title : "");
    }

    function parsePrintStyle(styleText) {
        return Print.parsePrintStyle(styleText);
    }

    function printFormatValue(value, field, style) {
        return Print.printFormatValue(value, field, style);
    }

    // --- Literals ------------------------------------------------------------

    // A literal of the value for an expression's text, evaluating back to the
    // value. Texts (and objects, as their JSON text) become single-quoted
    // literals in which backslashes, quotes and every control or line
    // separator character are escaped, so no value can end the literal or
    // reach the expression's syntax.
    function valueToken(value) {
        switch (typeof value) {
        case "string":
            return quotedLiteral(value);
        case "number":
        case "boolean":
            return value.toString();
        case "undefined":
            return "''";
        }
        if (Array.isArray(value)) {
            // JSON escapes control characters but not the line separators.
            return JSON.stringify(value).replace(/[\u2028\u2029]/g, escapedCharacter);
        }
        var text = JSON.stringify(value);
        console.warn("valueToken", typeof value, "value", text);
        return quotedLiteral(text === undefined ? "" : text);
    }

    function quotedLiteral(text) {
        return "'" + text.replace(/[\\'\u0000-\u001f\u007f-\u009f\u2028\u2029]/g, escapedCharacter) + "'";
    }

    function escapedCharacter(c) {
        switch (c) {
        case "\\":
            return "\\\\";
        case "'":
            return "\\'";
        case "\n":
            return "\\n";
        case "\r":
            return "\\r";
        case "\t":
            return "\\t";
        }
        var hex = c.charCodeAt(0).toString(16);
        return "\\u" + "0000".substring(hex.length) + hex;
    }
}
