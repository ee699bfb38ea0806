import QtQuick 2.15

import "../../../../../app/qml/XForms/model"
import "../../../../../app/qml/XForms/model/XForm.js" as XFormJS

// The members of the form view that the schema and the choice lists read,
// filled from a form's JSON the way the view fills them while it builds its
// controls: the model's instances, the nodesets of the repeats, a control node
// for every question with a bind, the bind and text lookups, the language and
// the named choice lists.
Item {
    id: xform

    property var json
    property var instances: []
    property var repeatNodesets: []
    property var controlNodes
    property string language: ""

    readonly property alias schema: formSchema
    readonly property alias itemsets: formItemsets

    XFormSchema {
        id: formSchema
    }

    ItemsetsStandIn {
        id: formItemsets
        instances: xform.instances
    }

    readonly property var questionTypes: ["input", "select1", "select", "upload"]

    function load(formJson) {
        json = formJson;
        var model = formJson.head.model;
        instances = asArray(model.instance);
        repeatNodesets = [];
        controlNodes = undefined;
        createControls(formJson.body);
    }

    function createControls(parentNode) {
        var children = XFormJS.childElements(parentNode);
        for (var i = 0; i < children.length; i++) {
            var element = children[i];
            var name = XFormJS.nodeName(element["#tag"]);
            if (name === "group") {
                createControls(element);
            } else if (name === "repeat") {
                repeatNodesets.push(element["@nodeset"]);
                createControls(element);
            } else if (questionTypes.indexOf(name) >= 0) {
                var binding = findBinding(element["@ref"]);
                if (binding) {
                    if (!controlNodes) {
                        controlNodes = {};
                    }
                    controlNodes[binding["@nodeset"]] = { control: {}, formElement: element, group: null };
                }
            }
        }
    }

    function findBinding(ref) {
        var binds = asArray(json.head.model.bind) || [];
        for (var i = 0; i < binds.length; i++) {
            if (binds[i]["@nodeset"] === ref) {
                return binds[i];
            }
        }
        for (var j = 0; j < binds.length; j++) {
            var nodeset = String(binds[j]["@nodeset"]);
            if (nodeset.substring(nodeset.lastIndexOf("/") + 1) === ref) {
                return binds[j];
            }
        }
        return null;
    }

    function asArray(value) {
        if (!value) {
            return value;
        }
        return value.length ? value : [value];
    }

    // The text of a label or hint in the current language (the first
    // translation set when none is chosen).
    function textValue(node) {
        if (node === undefined || node === null) {
            return "";
        }
        if (typeof node !== "object") {
            return node;
        }
        var match = /jr:itext\('(.*)'\)/.exec(node["@ref"] || "");
        if (match) {
            var translation = findTranslation(match[1]);
            if (translation) {
                var values = translation.value !== null && typeof translation.value === "object"
                        ? asArray(translation.value) : [translation.value];
                for (var i = 0; i < values.length; i++) {
                    var value = values[i];
                    if (typeof value !== "object") {
                        return value === null ? "" : value;
                    }
                    if (!value["@form"]) {
                        return value["#text"] || "";
                    }
                }
            }
        }
        return node["#text"] !== undefined ? node["#text"] : "";
    }

    function findTranslation(id) {
        var itext = json.head.model.itext;
        if (!itext) {
            return null;
        }
        var sets = asArray(itext.translation);
        var set = sets[0];
        for (var i = 0; i < sets.length; i++) {
            if (language && sets[i]["@lang"] === language) {
                set = sets[i];
            }
        }
        var texts = asArray(set.text) || [];
        for (var j = 0; j < texts.length; j++) {
            if (texts[j]["@id"] === id) {
                return texts[j];
            }
        }
        return null;
    }
}
