import QtQuick 2.15

import "controls"
import "XForm.js" as XFormJS
import "controls/XFormControlFactory.js" as ControlFactory

// Makes the controls of a form view from the form's body, in document order:
// groups and repeats with their headers and hints, one box per question with
// its label and hint, and the question's control from the file that the
// factory table names. The view (view) registers each question's control by
// its nodeset and keeps the form's lookups (findBinding, asArray).
Item {
    id: controlTree

    // The form view the controls are made for.
    property var view
    property var formData

    // The group controls made so far, to find the group whose content column
    // holds a repeat.
    property var _groupBoxes: []
    // Inputs without a binding, counted over one load and reported once by
    // the view: a large form would otherwise write a line per element.
    property int unboundCount: 0
    property string firstUnboundRef
    // The components of the control files made so far, by control name.
    property var _controlComponents: ({})

    visible: false

    Component {
        id: paddingControl

        XFormPaddingControl {}
    }

    Component {
        id: groupBox

        XFormGroupControl {}
    }

    Component {
        id: groupLabelControl

        XFormGroupLabel {}
    }

    Component {
        id: labelControl

        XFormLabelControl {}
    }

    Component {
        id: hintControl

        XFormHintControl {}
    }

    Component {
        id: repeatControl

        XFormRepeatControl {}
    }

    Component {
        id: controlItemset

        XFormItemset {}
    }

    // An element that has no control shows its name.
    Component {
        id: control

        Text {
            width: parent.width
        }
    }

    // Creates the controls of the children of parentNode in parentItem, in
    // document order, leaving out comments and the element names in skipNodes.
    function createControls(parentItem, parentNode, skipNodes) {
        if (!parentNode) {
            return;
        }
        var nodes = parentNode["#nodes"] || [];
        for (var i = 0; i < nodes.length; i++) {
            var entry = nodes[i];
            if (entry.charAt(0) === "#") {
                console.log("Skip", entry);
                continue;
            }
            var name = XFormJS.nodeName(entry);
            if (skipNodes && skipNodes.indexOf(name) >= 0) {
                continue;
            }
            var index = XFormJS.nodeIndex(entry);
            var element = index >= 0 ? parentNode[name][index] : parentNode[name];
            if (element === null || typeof element !== "object") {
                // An empty element, or one holding only text.
                element = typeof element === "string" ? { "#text": element } : {};
            }
            createControl(parentItem, name, element, view.findBinding(element["@ref"]));
        }
    }

    function createControl(parentItem, type, formElement, binding) {
        switch (type) {
        case "group":
            createGroup(parentItem, formElement, binding);
            break;
        case "repeat":
            createRepeat(parentItem, formElement, binding);
            break;
        case "input":
            createInput(parentItem, formElement, binding);
            break;
        case "select1":
            createSelect1(parentItem, formElement, binding);
            break;
        case "select":
            createSelect(parentItem, formElement, binding);
            break;
        case "upload":
            createUpload(parentItem, formElement, binding);
            break;
        default:
            console.log("Unhandled control type:", type);
            control.createObject(parentItem, { "text": type });
            break;
        }
    }

    // A group's label and hint are its header and hint control; its other
    // children are walked into its content column.
    function createGroup(parentItem, formElement, binding) {
        var group = groupBox.createObject(parentItem, {
            "binding": binding,
            "flat": false,
            "formData": formData
        });
        _groupBoxes.push(group);
        if (formElement.label) {
            group.labelControl = groupLabelControl.createObject(group.contentItems, { "label": formElement.label });
        }
        if (formElement.hint) {
            group.hintControl = createHint(group.contentItems, formElement, binding);
        }
        createControls(group.contentItems, formElement, ["label", "hint"]);
    }

    function createRepeat(parentItem, formElement, binding) {
        var nodeset = formElement["@nodeset"];
        if (!Array.isArray(view.repeatNodesets)) {
            view.repeatNodesets = [];
        }
        view.repeatNodesets.push(nodeset);

        var enclosingGroup = groupOfColumn(parentItem);
        var repeat = repeatControl.createObject(parentItem, {
            "appearance": formElement["@appearance"],
            "binding": binding,
            "formData": formData,
            "formElement": formElement,
            "labelControl": enclosingGroup ? enclosingGroup.labelControl : undefined,
            "nodeset": nodeset
        });
        if (formElement.label) {
            groupLabelControl.createObject(repeat.contentItems, { "label": formElement.label });
        }
        if (formElement.hint) {
            createHint(repeat.contentItems, formElement, binding);
        }
        createControls(repeat.contentItems, formElement, ["label", "hint"]);
    }

    function groupOfColumn(column) {
        for (var i = _groupBoxes.length - 1; i >= 0; i--) {
            if (_groupBoxes[i].contentItems === column) {
                return _groupBoxes[i];
            }
        }
        return undefined;
    }

    function createHint(parentItem, formElement, binding) {
        return hintControl.createObject(parentItem, { "hint": formElement.hint });
    }

    // The box of one question, holding its label and hint; the question's
    // control goes below them.
    function createControlGroup(parentItem, formElement, binding) {
        var group = groupBox.createObject(parentItem, {
            "binding": binding,
            "flat": false,
            "formData": formData
        });
        if (formElement.label) {
            group.labelControl = labelControl.createObject(group.contentItems, {
                "label": formElement.label,
                "required": !!binding && binding["@required"] === "true()"
            });
        }
        if (formElement.hint) {
            group.hintControl = createHint(group.contentItems, formElement, binding);
        }
        return group;
    }

    function addPaddingControl(parentItem) {
        paddingControl.createObject(parentItem);
    }

    // Makes the question's control from the file that its factory table row
    // names (controls/XFormControlFactory.js) inside the question's box, and
    // registers it by its nodeset.
    function makeControl(group, formElement, binding, row, properties) {
        if (!row) {
            return null;
        }
        if (row.withoutFormElement) {
            delete properties.formElement;
        }
        for (var name in row.properties) {
            properties[name] = row.properties[name];
        }
        if (row.followsReviewMode) {
            properties.autoActivatePositionSource = Qt.binding(function () { return !view.reviewMode; });
        }
        if (row.flat) {
            group.flat = true;
        }
        var component = controlComponent(row);
        var item = component.createObject(group.contentItems, properties);
        if (!item) {
            console.error("createControl:", row.control, component.errorString());
            return null;
        }
        if (row.tracksFocus) {
            item.focusChanged.connect(function () {
                if (item.focus) {
                    view.focusItem = item;
                }
            });
        }
        view.addControlNode(binding, group, item, formElement);
        return item;
    }

    // The component of a row's control file, loaded once per form.
    function controlComponent(row) {
        if (!_controlComponents[row.control]) {
            _controlComponents[row.control] = Qt.createComponent(
                        Qt.resolvedUrl("controls/" + ControlFactory.controlFile(row)));
        }
        return _controlComponents[row.control];
    }

    function createInput(parentItem, formElement, binding) {
        if (formElement["@query"] > "") {
            createSelect1(parentItem, formElement, binding);
            return;
        }
        var group = createControlGroup(parentItem, formElement, binding);
        if (!binding) {
            if (unboundCount++ === 0) {
                firstUnboundRef = String(formElement["@ref"] || "");
            }
            return;
        }
        var row = ControlFactory.controlRow("input", binding["@type"], formElement["@appearance"],
                                            binding["@readonly"] === "true()");
        makeControl(group, formElement, binding, row, {
            "binding": binding,
            "formData": formData,
            "formElement": formElement
        });
    }

    function createSelect1(parentItem, formElement, binding) {
        var group = createControlGroup(parentItem, formElement, binding);
        var items = view.asArray(formElement.item);
        var appearance = formElement["@appearance"];

        var itemset = null;
        if (formElement.itemset) {
            itemset = controlItemset.createObject(group, { "formData": formData, "itemset": formElement.itemset });
        } else if (formElement["@query"] > "") {
            itemset = controlItemset.createObject(group, {
                "formData": formData,
                "itemset": {
                    "@nodeset": formElement["@query"],
                    "external": true,
                    "label": { "@ref": "jr:itext(label)" },
                    "value": { "@ref": "name" }
                }
            });
        }

        makeControl(group, formElement, binding, ControlFactory.controlRow("select1", undefined, appearance), {
            "appearance": appearance,
            "binding": binding,
            "formData": formData,
            "items": items,
            "itemset": itemset
        });
    }

    function createSelect(parentItem, formElement, binding) {
        var group = createControlGroup(parentItem, formElement, binding);
        var appearance = formElement["@appearance"];
        var properties = {
            "appearance": appearance,
            "binding": binding,
            "formData": formData,
            "items": view.asArray(formElement.item)
        };
        // Choices listed by an itemset reach the control too.
        if (formElement.itemset) {
            properties.itemset = controlItemset.createObject(group, {
                "formData": formData,
                "itemset": formElement.itemset
            });
        }
        if (appearance === "minimal" || !(appearance > "")) {
            properties.columns = 1;
        }
        makeControl(group, formElement, binding, ControlFactory.controlRow("select", undefined, appearance), properties);
    }

    function createUpload(parentItem, formElement, binding) {
        var group = createControlGroup(parentItem, formElement, binding);
        var appearance = formElement["@appearance"];
        makeControl(group, formElement, binding, ControlFactory.controlRow("upload", undefined, appearance), {
            "binding": binding,
            "formData": formData,
            "formElement": formElement,
            "mediatype": formElement["@mediatype"]
        });
    }
}
