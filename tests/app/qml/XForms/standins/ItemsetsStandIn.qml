import QtQml 2.15

import "../../../../../app/qml/XForms/model/XForm.js" as XFormJS

// The form view's store of named choice lists: lists of the external choices
// file (given here as externalLists) before the form's secondary instances.
// Each list is made once; later calls get the same list.
QtObject {
    // list name → [item record]
    property var externalLists: ({})
    // the model's instance elements, the primary instance first
    property var instances: []
    property var _found: ({})

    function findItems(listName) {
        if (_found.hasOwnProperty(listName)) {
            return _found[listName];
        }
        var items = externalLists.hasOwnProperty(listName) ? externalLists[listName] : instanceItems(listName);
        if (!items) {
            console.log("List instance not found:", listName);
            items = [];
        }
        _found[listName] = items;
        return items;
    }

    // The items of the secondary instance with that id, each keyed by the
    // names of its child elements.
    function instanceItems(listName) {
        for (var i = 0; i < instances.length; i++) {
            if (instances[i]["@id"] !== listName) {
                continue;
            }
            var roots = XFormJS.childElements(instances[i]);
            return XFormJS.childElements(roots[0]).map(function (element) {
                var item = {};
                XFormJS.childElements(element).forEach(function (child) {
                    item[XFormJS.nodeName(child["#tag"])] = child.hasOwnProperty("#text") ? child["#text"] : child;
                });
                return item;
            });
        }
        return null;
    }
}
