.pragma library

// The control node of a question, by which the form view registers its
// control: { control, formElement, group, made }. A control that is not made
// yet comes with make(), which the node calls the first time its control is
// read; made tells whether that has happened. Undefined without a binding,
// or without a control and a way to make one.
function controlNode(binding, group, control, formElement, make) {
    if (!binding || (!control && !make)) {
        return undefined;
    }
    var node = {};
    var made = !make;
    if (made) {
        node.control = control;
        console.log("addControlNode", binding["@nodeset"], control);
    } else {
        console.log("addControlNode", binding["@nodeset"], "(made when needed)");
        Object.defineProperty(node, "control", {
            enumerable: true,
            get: function () {
                if (!made) {
                    made = true;
                    control = make() || null;
                    console.log("addControlNode", binding["@nodeset"], control);
                }
                return control;
            },
            set: function (value) {
                made = true;
                control = value;
            }
        });
    }
    node.formElement = formElement;
    node.group = group;
    Object.defineProperty(node, "made", {
        get: function () { return made; }
    });
    return node;
}
