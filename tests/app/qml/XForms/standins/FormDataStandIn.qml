import QtQml 2.15

import "../../../../../app/qml/XForms/expressions"
import "../../../../../app/qml/XForms/model/XForm.js" as XFormJS

// The members of the form data that hidden calculations and expressions use,
// over one row of values keyed by nodeset. Every store is recorded.
QtObject {
    id: formData

    // nodeset → field record (with its binding)
    property var fields: ({})
    // nodeset → stored value
    property var values: ({})
    // [nodeset, value] of every store, in order
    property var stores: []

    property XFormExpressionList expressionsList: XFormExpressionList {
        getValue: formData.typedValue
    }

    property Component constraintComponent: Component {
        QtObject {
            property var binding
            property string expression
            property var message
        }
    }

    function typedValue(nodeset) {
        var field = fields[nodeset];
        if (!field) {
            console.error("typedValue: No matching field for:", nodeset);
            return undefined;
        }
        return XFormJS.toBindingType(values[nodeset], field.binding);
    }

    function setValue(binding, value) {
        var nodeset = binding["@nodeset"];
        if (!fields[nodeset]) {
            console.error("setValue: No matching field for", nodeset);
            return;
        }
        values[nodeset] = value;
        stores.push([nodeset, value]);
        expressionsList.valueChanged(nodeset, value);
    }

    function valueById(nodeset) {
        if (!fields[nodeset]) {
            console.error("valueById: No matching field for", nodeset);
            return undefined;
        }
        var value = values[nodeset];
        return value === undefined ? "" : value;
    }

    function valueByField(field) {
        return values[field.nodeset];
    }

    function calculateBinding(bind) {
        if (bind && bind["@calculate"]) {
            return expressionsList.addExpression(bind["@calculate"], bind["@nodeset"], "calculate").binding();
        }
        return "";
    }

    function createConstraint(owner, bind) {
        console.log("createConstraint", bind["@constraint"], "message:", bind["@jr:constraintMsg"]);
        return constraintComponent.createObject(owner, {
            binding: bind, expression: bind["@constraint"], message: bind["@jr:constraintMsg"]
        });
    }

    // A field record for a bind, as the schema makes it (the members used here).
    function addField(bind) {
        var field = { name: bind["@nodeset"].split("/").pop(), nodeset: bind["@nodeset"], binding: bind,
                      calculate: bind["@calculate"] };
        fields[bind["@nodeset"]] = field;
        return field;
    }
}
