import QtQuick 2.15

// Finds the parts of a form view's Form JSON (view.json) that the form is
// built from: the bind of a nodeset or of a field name, through an index of
// the binds made on first use (a form of thousands of questions is not
// searched from the start for every one of them), and the top-level body
// element bound to a reference. The form view delegates its lookups to it.
QtObject {
    id: lookups

    // The form view whose json is searched.
    property var view

    // The first bind of each nodeset and of each last step of a nodeset.
    property var _bindIndex

    // The json changed: the index of its binds goes with it.
    function reset() {
        _bindIndex = undefined;
    }

    // The bind of a nodeset, or of a bare field name (the last step of a
    // bind's nodeset); null when there is none.
    function findBinding(ref) {
        if (typeof ref !== "string") {
            return null;
        }
        if (!_bindIndex) {
            _bindIndex = makeBindIndex(asArray(view.json.head.model.bind) || []);
        }
        var bind = _bindIndex.byNodeset[ref];
        if (!bind) {
            bind = _bindIndex.byName[ref];
        }
        return bind ? bind : null;
    }

    // The first bind of each nodeset, and of each last step of a nodeset.
    function makeBindIndex(binds) {
        var index = { "byNodeset": Object.create(null), "byName": Object.create(null) };
        for (var i = 0; i < binds.length; i++) {
            var nodeset = binds[i]["@nodeset"];
            if (typeof nodeset === "string" && !(nodeset in index.byNodeset)) {
                index.byNodeset[nodeset] = binds[i];
            }
            var text = String(nodeset);
            var name = text.substring(text.lastIndexOf("/") + 1);
            if (!(name in index.byName)) {
                index.byName[name] = binds[i];
            }
        }
        return index;
    }

    // The top-level body element bound to ref, marked with its element name
    // as "#tagName"; null when there is none.
    function findObject(ref) {
        var body = view.json.body;
        for (var name in body) {
            var member = body[name];
            if (member === null || typeof member !== "object") {
                continue;
            }
            if (member["@ref"] === ref) {
                member["#tagName"] = name;
                return member;
            }
            if (Array.isArray(member)) {
                for (var i = 0; i < member.length; i++) {
                    if (member[i] && member[i]["@ref"] === ref) {
                        member[i]["#tagName"] = name;
                        return member[i];
                    }
                }
            }
        }
        return null;
    }

    // The Form JSON holds one child as an object and several as a list.
    function asArray(object) {
        if (!object || object.length) {
            return object;
        }
        return [object];
    }
}
