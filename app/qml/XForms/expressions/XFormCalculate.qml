import QtQuick 2.15

import "../model/XForm.js" as XFormJS

// The calculation of a field that has no control on the form: it follows the
// field's calculate expression and stores each new result, converted to the
// field's type, into the form data.
ListElement {
    id: calculation

    property var formData
    property var field
    property var calculatedValue
    property var constraint
    // The function (value, binding) that gives what is stored of a result,
    // for a calculation standing in for a control that stores its results
    // otherwise; by default a result is stored in the field's type.
    property var storedValue

    Component.onCompleted: {
        if (!formData || !field || !field.binding) {
            console.error("XFormCalculate: formData and field with a binding are needed");
            return;
        }
        calculatedValue = formData.calculateBinding(field.binding);
        var constraintExpression = field.binding["@constraint"];
        if (constraintExpression) {
            constraint = formData.createConstraint(calculation, field.binding);
        }
    }

    onCalculatedValueChanged: {
        if (!formData || !field) {
            return;
        }
        var value = typeof storedValue === "function" ? storedValue(calculatedValue, field.binding)
                                                      : XFormJS.toBindingType(calculatedValue, field.binding);
        if (!isSameValue(value, formData.valueByField(field))) {
            formData.setValue(field.binding, value);
        }
    }

    // Equality of stored values: a result that is not a number, or an invalid
    // date, is the same as the one stored before, so it is not stored again.
    function isSameValue(a, b) {
        if (a === b) {
            return true;
        }
        if (typeof a === "number" && typeof b === "number") {
            return isNaN(a) && isNaN(b);
        }
        if (a instanceof Date && b instanceof Date) {
            return isSameValue(a.getTime(), b.getTime());
        }
        return false;
    }
}
