import QtQml 2.15

// The live expressions of one open form. Expressions are created here, shared
// when their translations are equal, and told of every value the form stores.
QtObject {
    id: expressionList

    property var expressions: []
    property var getValue
    property bool debug: false
    property bool enabled: false
    property Component expressionComponent: Component {
        XFormExpression {}
    }

    // The expressions whose notification is running, outermost first. A value
    // stored while an expression re-evaluates starts a nested pass; reaching
    // that expression again in it is a calculation cycle.
    property var _notifying: []

    signal valueChanged(var nodeset, var value)

    onValueChanged: {
        if (debug) {
            console.log("expressionList valueChanged:", nodeset, "value:", value, "enabled:", enabled);
        }
        if (enabled) {
            updateExpressions(nodeset, value);
        }
    }

    onEnabledChanged: {
        if (debug) {
            console.log("expressionList enabled:", enabled);
        }
    }

    function addExpression(expression, thisNodeset, purpose, forceAdd) {
        var nodeset = thisNodeset ? thisNodeset : "";
        if (debug) {
            console.log("Add expression for:", purpose, "expression:", expression, "nodeset:", nodeset);
        }
        var created = expressionComponent.createObject(expressionList, {
            "debug": debug,
            "expression": expression,
            "thisNodeset": nodeset,
            "purpose": purpose
        });

        if (!forceAdd && !created.isOnce) {
            for (var i = 0; i < expressions.length; i++) {
                if (expressions[i].jsExpression === created.jsExpression) {
                    if (debug) {
                        console.log("Duplicate expression:", expression);
                    }
                    created.destroy();
                    return expressions[i];
                }
            }
        }

        // Whatever factory made it, the expression reads values through the list.
        created.getValue = Qt.binding(function () { return expressionList.getValue; });
        expressions.push(created);
        if (debug) {
            console.log("Added expression:", expression, "js:", created.jsExpression);
        }
        return created;
    }

    function updateExpressions(nodeset, value) {
        var anyValue = nodeset === undefined || nodeset === null || nodeset === "";
        for (var i = 0; i < expressions.length; i++) {
            var expression = expressions[i];
            if (_notifying.indexOf(expression) >= 0 && (anyValue || expression.dependsOn(nodeset))) {
                console.warn("Calculation cycle: not evaluating again", expression.expression,
                             "nodeset:", expression.thisNodeset, "changed:", nodeset);
                continue;
            }
            _notifying.push(expression);
            try {
                expression.valueChanged(nodeset, value);
            } finally {
                _notifying.pop();
            }
        }
    }
}
