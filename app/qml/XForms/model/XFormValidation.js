.pragma library
.import "XFormTypes.js" as Types

// The checks of a record before it is saved, on plain data: required
// values and constraints of a row, the constraints of hidden calculations,
// and the controls' own input. A check returns the first problem as an
// error object ({ message, type, ... }) or undefined.
//
// view answers what only the open form knows:
//   controlNode(nodeset)  the question's { control, formElement, group }, or undefined
//   textLookup(text)      a text that may be an itext reference, translated

// A question whose group is not relevant is not checked.
function isHidden(controlNode) {
    return !!controlNode && !!controlNode.group && !controlNode.group.relevant;
}

function controlNodeOf(view, nodeset) {
    return view && typeof view.controlNode === "function" ? view.controlNode(nodeset) : undefined;
}

// The first required field of the row without a value.
function checkRequired(table, data, view) {
    for (var i = 0; i < table.fields.length; i++) {
        var field = table.fields[i];
        if (!field.required) {
            continue;
        }
        var controlNode = controlNodeOf(view, field.nodeset);
        if (isHidden(controlNode)) {
            continue;
        }
        if (data && !Types.isEmpty(data[field.name])) {
            continue;
        }
        var label = controlNode && controlNode.group && controlNode.group.labelControl
                ? controlNode.group.labelControl.value : field.label;
        var message = !Types.isEmpty(field.requiredMsg) && view && typeof view.textLookup === "function"
                ? view.textLookup(field.requiredMsg)
                : qsTr("<b>%1</b> is required.").arg(label);
        return {
            "field": field,
            "message": message,
            "nodeset": field.nodeset,
            "type": "required"
        };
    }
    return undefined;
}

// The first broken constraint of the row's answered questions.
function checkConstraints(table, data, view) {
    for (var i = 0; i < table.fields.length; i++) {
        var field = table.fields[i];
        var controlNode = controlNodeOf(view, field.nodeset);
        if (!controlNode || isHidden(controlNode)) {
            continue;
        }
        var value = data ? data[field.name] : undefined;
        if (Types.isEmpty(value)) {
            continue;
        }
        // A control not made yet is made (reading it) only for a constraint.
        if (controlNode.made === false && !(field.binding && field.binding["@constraint"])) {
            continue;
        }
        if (!controlNode.control || !controlNode.control.constraint) {
            continue;
        }
        console.log("Checking constraint for:", table.name, "field:", field.name);
        var error = controlNode.control.constraint.validateError();
        if (error) {
            return error;
        }
    }
    return undefined;
}

// The first problem of one row: its required values, then its constraints.
function checkRow(table, data, view) {
    return checkRequired(table, data, view) || checkConstraints(table, data, view);
}

// The first broken constraint of the hidden calculations (count, get(i)).
function checkCalculateConstraints(calculations) {
    console.log("** checkCalculateContraints **");
    for (var i = 0; calculations && i < calculations.count; i++) {
        var constraint = calculations.get(i).constraint;
        var error = constraint ? constraint.validateError() : undefined;
        if (error) {
            return error;
        }
    }
    return undefined;
}

// The first control (of the map nodeset → control node) whose own input is
// not acceptable, or, for a question outside the record's fields
// (isField(nodeset) false), whose constraint fails; the error carries the
// control node. A control not made yet has had no input: it is made and
// checked only when the record holds an answer for it (hasValue(nodeset)),
// or when it is no field.
function checkControlConstraints(nodes, isField, hasValue) {
    console.log("checkControlConstraints");
    nodes = nodes || {};
    var nodesets = Object.keys(nodes);
    for (var i = 0; i < nodesets.length; i++) {
        var controlNode = nodes[nodesets[i]];
        if (!controlNode || isHidden(controlNode)) {
            continue;
        }
        if (controlNode.made === false && isField(nodesets[i]) && !(hasValue && hasValue(nodesets[i]))) {
            continue;
        }
        var control = controlNode.control;
        if (!control) {
            continue;
        }
        var error;
        if (typeof control.validateInput === "function") {
            error = control.validateInput();
        }
        if (!error && control.constraint && control.relevant && !isField(nodesets[i])) {
            error = control.constraint.validateError(control.value);
        }
        if (error) {
            error.controlNode = controlNode;
            return error;
        }
    }
    return undefined;
}
