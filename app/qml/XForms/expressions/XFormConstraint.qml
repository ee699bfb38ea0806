import QtQuick 2.15

import "../model/XForm.js" as XFormJS

// The constraint of one question, made by XFormData.createConstraint with
// the question's control as its parent. validate() checks the stored record
// and reports a failure through the form view's validationError;
// validateError(value) checks a value the user has entered but not stored
// and returns the error object, or undefined when the value is allowed.
//
// Reaches the form view as xform and the record as formData.
QtObject {
    id: constraint

    property var binding
    property string expression
    property string message
    property var expressionInstance

    Component.onCompleted: {
        expressionInstance = formData.expressionsList.addExpression(expression, binding["@nodeset"], "constraint");
    }

    // The question's name in messages: its label as shown, else its field's
    // label, else its nodeset.
    function getLabel(field, controlNode) {
        if (controlNode && controlNode.group && controlNode.group.labelControl) {
            return controlNode.group.labelControl.value;
        }
        if (field) {
            return field.label;
        }
        return binding["@nodeset"];
    }

    function getMessage(field, controlNode) {
        if (message > "") {
            return xform.textLookup(message);
        }
        return qsTr("<b>%1</b> is invalid").arg(getLabel(field, controlNode));
    }

    function getError(activeExpression) {
        var nodeset = binding["@nodeset"];
        var field = xform.schema.fieldNodes[nodeset];
        var controlNode = xform.controlNodes ? xform.controlNodes[nodeset] : undefined;
        return {
            "activeExpression": activeExpression,
            "binding": binding,
            "controlNode": controlNode,
            "expression": expression,
            "field": field,
            "label": getLabel(field, controlNode),
            "message": getMessage(field, controlNode),
            "nodeset": nodeset,
            "type": "constraint"
        };
    }

    // Checks the entered value in place of the question's stored one; every
    // other question is read as stored. An entered 0 or false is checked as
    // itself; only an empty or absent value reads the stored one.
    function validateError(currentValue) {
        var nodeset = expressionInstance.thisNodeset;
        if (formData.debug) {
            console.log("validateError:", nodeset, "currentValue:", currentValue);
        }
        function valueRef(ref) {
            if (formData.debug) {
                console.log("validate valueRef:", ref, "currentValue:", currentValue, "nodeset:", nodeset);
            }
            if (ref === nodeset && !XFormJS.isEmpty(currentValue)) {
                return formData.valueToken(currentValue);
            }
            return expressionInstance._valueRef(ref);
        }
        var text = expressionInstance.translate(expression, nodeset, undefined, valueRef);
        var result = !!expressionInstance.tryEval(text, false);
        if (formData.debug) {
            console.log("validateError:", result, "from:", text);
        }
        return result ? undefined : getError(text);
    }

    function validate() {
        var result = !!expressionInstance.evaluate(false);
        if (formData.debug) {
            console.log("validate:", result, "from:", expression);
        }
        if (result) {
            return true;
        }
        xform.validationError(getError(expressionInstance.jsExpression));
        return false;
    }
}
