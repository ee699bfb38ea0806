import QtQml 2.15

import "../../app/qml/XForms/expressions"
import "../../app/qml/XForms/model/XForm.js" as XFormJS

// One record of a generated form: its values by nodeset, its fields and its
// expression list, with the members that hidden calculations use.
QtObject {
    id: formData

    property var fields: ({})
    property var values: ({})
    property var counts: ({ stores: 0 })

    property XFormExpressionList expressionsList: XFormExpressionList {
        getValue: formData.typedValue
    }

    function typedValue(nodeset) {
        return XFormJS.toBindingType(values[nodeset], fields[nodeset].binding);
    }

    function setValue(binding, value) {
        var nodeset = binding["@nodeset"];
        values[nodeset] = value;
        counts.stores++;
        expressionsList.valueChanged(nodeset, value);
    }

    function valueById(nodeset) {
        var value = values[nodeset];
        return value === undefined ? "" : value;
    }

    function valueByField(field) {
        return values[field.nodeset];
    }

    function calculateBinding(bind) {
        return expressionsList.addExpression(bind["@calculate"], bind["@nodeset"], "calculate").binding();
    }

    function createConstraint(owner, bind) {
        return null;
    }
}
