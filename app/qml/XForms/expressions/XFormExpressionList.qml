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

    // One entry per registered expression, in registration order: the
    // expression, its position, the set of paths it reads (kept up to date
    // when it is translated again), and whether its notification is running.
    // A value stored while an expression re-evaluates starts a nested pass;
    // reaching that expression again in it is a calculation cycle.
    property var _entries: []
    // Path → the entries that read it, in registration order. A change of a
    // path visits only these; the others would ignore it.
    property var _readers: Object.create(null)
    // Translated text → the first registered expression with that text; made
    // again when a registered expression is translated anew.
    property var _byText: Object.create(null)
    property bool _byTextStale: false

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

        var text = created.jsExpression;
        if (!forceAdd && !created.isOnce) {
            var registered = _registeredWithText(text);
            if (registered) {
                if (debug) {
                    console.log("Duplicate expression:", expression);
                }
                created.destroy();
                return registered;
            }
        }

        // Whatever factory made it, the expression reads values through the list.
        created.getValue = Qt.binding(function () { return expressionList.getValue; });
        expressions.push(created);
        _entries.push(_entry(created));
        if (!(text in _byText)) {
            _byText[text] = created;
        }
        created.jsExpressionChanged.connect(function () { _byTextStale = true; });
        if (debug) {
            console.log("Added expression:", expression, "js:", created.jsExpression);
        }
        return created;
    }

    function _registeredWithText(text) {
        if (_byTextStale) {
            var byText = Object.create(null);
            for (var i = 0; i < expressions.length; i++) {
                var known = expressions[i].jsExpression;
                if (!(known in byText)) {
                    byText[known] = expressions[i];
                }
            }
            _byText = byText;
            _byTextStale = false;
        }
        return _byText[text];
    }

    function _entry(expression) {
        var entry = { expression: expression, order: _entries.length, reads: Object.create(null), active: false };
        var readers = _readers;
        var refresh = function () {
            var reads = Object.create(null);
            var nodesets = expression.nodesets;
            for (var i = 0; i < nodesets.length; i++) {
                reads[nodesets[i]] = true;
            }
            for (var before in entry.reads) {
                if (!reads[before]) {
                    var left = readers[before].filter(function (other) { return other !== entry; });
                    if (left.length > 0) {
                        readers[before] = left;
                    } else {
                        delete readers[before];
                    }
                }
            }
            for (var path in reads) {
                if (!entry.reads[path]) {
                    _addReader(readers, path, entry);
                }
            }
            entry.reads = reads;
        };
        refresh();
        expression.nodesetsChanged.connect(refresh);
        return entry;
    }

    // Appending keeps the list a running pass walks; any other change makes a
    // new list, so a running pass goes on over the one it started with.
    function _addReader(readers, path, entry) {
        var list = readers[path];
        if (!list || list.length === 0) {
            readers[path] = [entry];
        } else if (list[list.length - 1].order < entry.order) {
            list.push(entry);
        } else {
            list = list.slice();
            var at = 0;
            while (at < list.length && list[at].order < entry.order) {
                at++;
            }
            list.splice(at, 0, entry);
            readers[path] = list;
        }
    }

    // Tells every registered expression that reads the path (every one when
    // no path is given), in registration order.
    function updateExpressions(nodeset, value) {
        var anyValue = nodeset === undefined || nodeset === null || nodeset === "";
        var entries = anyValue ? _entries : _readers[nodeset];
        if (!entries) {
            return;
        }
        // The length is read on every step: an expression registered during
        // the pass is reached in it.
        for (var i = 0; i < entries.length; i++) {
            var entry = entries[i];
            var expression = entry.expression;
            if (entry.active) {
                console.warn("Calculation cycle: not evaluating again", expression.expression,
                             "nodeset:", expression.thisNodeset, "changed:", nodeset);
                continue;
            }
            entry.active = true;
            try {
                expression.valueChanged(nodeset, value);
            } finally {
                entry.active = false;
            }
        }
    }
}
