import QtQuick 2.15

import Terrix.Velkit 1.0

import "controls"
import "expressions"
import "model/XForm.js" as XFormJS
import "controls/XFormControlFactory.js" as ControlFactory

// Makes the controls of a form view from the form's body, in document order:
// groups and repeats with their headers and hints, one box per question with
// its label and hint, and the question's control from the file that the
// factory table names. The view (view) registers each question's control by
// its nodeset and keeps the form's lookups (findBinding, asArray).
//
// A question's label, hint and control are made only when its box comes near
// the visible part of the form (makeVisibleControls), or when something asks
// its control node for the control: a long form opens in the time of its
// first screen. Until then the box keeps room for them and the answer lives
// only in the record; the control shows the record's answer when it is made.
Item {
    id: controlTree

    // The form view the controls are made for.
    property var view
    property var formData

    // Inputs without a binding, counted over one load and reported once by
    // the view: a large form would otherwise write a line per element.
    property int unboundCount: 0
    property string firstUnboundRef
    // The components of the control files made so far, by control name.
    property var _controlComponents: ({})
    // The height a box keeps for its label, hint and control until they are
    // made.
    readonly property real waitingHeight: 80 * Velkit.displayScaleFactor
    // The control nodes whose controls are not made yet, in document order.
    property var _waiting: []
    // The columns of the groups, repeats and question boxes, parents before
    // children: laid out before positions are read.
    property var _columns: []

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
        _columns.push(group.contentItems);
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
        _columns.push(repeat.contentItems);
        if (formElement.label) {
            groupLabelControl.createObject(repeat.contentItems, { "label": formElement.label });
        }
        if (formElement.hint) {
            createHint(repeat.contentItems, formElement, binding);
        }
        createControls(repeat.contentItems, formElement, ["label", "hint"]);
    }

    // The group whose content column this is (the column is the group's
    // own child), found without a search: a form of many groups and repeats
    // would otherwise look through every group for each repeat.
    function groupOfColumn(column) {
        var group = column ? column.parent : undefined;
        return group && group.contentItems === column ? group : undefined;
    }

    function createHint(parentItem, formElement, binding) {
        return hintControl.createObject(parentItem, { "hint": formElement.hint });
    }

    // The box of one question, holding its label and hint; the question's
    // control goes below them. A bound question gets its label and hint with
    // its control (makeControl).
    function createControlGroup(parentItem, formElement, binding) {
        var group = groupBox.createObject(parentItem, {
            "binding": binding,
            "flat": false,
            "formData": formData
        });
        _columns.push(group.contentItems);
        if (!waits(binding)) {
            makeHeader(group, formElement, binding);
        }
        return group;
    }

    // Whether a question's label, hint and control wait until needed: those
    // of a bound question do; one without a binding has no control node to
    // ask for them.
    function waits(binding) {
        return !!binding;
    }

    // The question's label and hint, at the top of its box.
    function makeHeader(group, formElement, binding) {
        if (formElement.label) {
            group.labelControl = labelControl.createObject(group.contentItems, {
                "label": formElement.label,
                "required": !!binding && binding["@required"] === "true()"
            });
        }
        if (formElement.hint) {
            group.hintControl = createHint(group.contentItems, formElement, binding);
        }
    }

    function addPaddingControl(parentItem) {
        paddingControl.createObject(parentItem);
    }

    // Makes the question's control from the file that its factory table row
    // names (controls/XFormControlFactory.js) inside the question's box, and
    // registers it by its nodeset: a bound question's when its control is
    // first needed, any other at once.
    function makeControl(group, formElement, binding, row, properties) {
        if (!row) {
            if (waits(binding)) {
                makeHeader(group, formElement, binding);
            }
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
        if (!waits(binding)) {
            var item = createQuestionControl(group, row, properties);
            view.addControlNode(binding, group, item, formElement);
            return item;
        }
        group.pendingHeight = waitingHeight;
        var node = view.addControlNode(binding, group, null, formElement, function () {
            makeHeader(group, formElement, binding);
            return makeWaitingControl(node, binding, row, properties);
        });
        // What stands in for the control until it is made; not listed with
        // the node's own members.
        Object.defineProperty(node, "storesCalculation", { "value": !!row.storesCalculation });
        Object.defineProperty(node, "takesCalculation", { "value": !row.withoutCalculation });
        Object.defineProperty(node, "calculationValue", { "value": row.calculationValue });
        Object.defineProperty(node, "calculation", { "value": undefined, "writable": true });
        _waiting.push(node);
        group.relevantChanged.connect(function () {
            clearWhenIrrelevant(node, binding);
        });
        return null;
    }

    function createQuestionControl(group, row, properties) {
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
        return item;
    }

    // Makes a waiting control below its label and hint, showing the record's
    // answer the way a row of a repeat is shown: the record already holds it
    // and takes nothing back. A calculation that stood in for the control
    // hands over to it.
    function makeWaitingControl(node, binding, row, properties) {
        node.group.pendingHeight = 0;
        var item = createQuestionControl(node.group, row, properties);
        var field = view.schema.fieldNodes ? view.schema.fieldNodes[binding["@nodeset"]] : undefined;
        if (!item || !field || typeof item.setValue !== "function") {
            return item;
        }
        var value = formData.valueByField(field);
        if (!XFormJS.isEmpty(value)) {
            var loadingRow = formData.loadingRow;
            formData.loadingRow = true;
            try {
                item.setValue(value);
            } finally {
                formData.loadingRow = loadingRow;
            }
        }
        if (node.calculation) {
            view.calculateNodes.remove(node.calculation);
            // It goes at the next turn of the event loop: until then it must
            // store nothing, or the control would take its result for one it
            // stored itself.
            node.calculation.formData = null;
            node.calculation.destroy();
            node.calculation = undefined;
            item.calculatedValue = formData.calculateBinding(binding);
        }
        return item;
    }

    // A question whose box turns irrelevant loses its answer through its
    // control, as a made control does by itself.
    function clearWhenIrrelevant(node, binding) {
        if (node.made || node.group.relevant) {
            return;
        }
        var field = view.schema.fieldNodes ? view.schema.fieldNodes[binding["@nodeset"]] : undefined;
        if (field && !XFormJS.isEmpty(formData.valueByField(field)) && node.control) {
            node.control.setValue(undefined);
        }
    }

    // Lays out every column of the form, children first, so that positions
    // read now are those of the next frame (a form that is not on screen is
    // never laid out by itself).
    function layOut(column) {
        for (var i = _columns.length - 1; i >= 0; i--) {
            if (_columns[i] && typeof _columns[i].forceLayout === "function") {
                _columns[i].forceLayout();
            }
        }
        if (column && typeof column.forceLayout === "function") {
            column.forceLayout();
        }
    }

    // Lays out the columns from a box that has changed (from its own column),
    // or from any other item of the form, up to the column.
    function layOutAround(box, column) {
        for (var item = box.contentItems || box; item; item = item.parent) {
            if (typeof item.forceLayout === "function") {
                item.forceLayout();
            }
            if (item === column) {
                break;
            }
        }
    }

    // Makes the waiting controls whose boxes lie, shown, between top and
    // bottom of the column (its coordinates). Made controls are taller or
    // shorter than the room kept for them, so the boxes below move: it looks
    // again until nothing more comes in. Returns how many it made ("made")
    // and how much the boxes starting above anchor grew or shrank ("shift"):
    // the view scrolls as much, so that what it shows stays in place.
    function makeVisibleControls(column, top, bottom, anchor) {
        var result = { "made": 0, "shift": 0 };
        if (_waiting.length === 0) {
            return result;
        }
        layOut(column);
        for (var pass = 0; pass < 8 && _waiting.length > 0; pass++) {
            var made = makeControlsBetween(column, top, bottom, anchor, result);
            if (made === 0) {
                break;
            }
            result.made += made;
        }
        return result;
    }

    // Whether a box shows in the column: it is relevant, and visible unless
    // the whole column is not (a form still loading, or under a page).
    function isShown(box, column) {
        return box.relevant && (box.visible || !column.visible);
    }

    // The top of the first shown box waiting at index or after it, with that
    // box's height (none: top Infinity).
    function nextShown(index, column) {
        for (var i = index; i < _waiting.length; i++) {
            var box = _waiting[i].group;
            if (!_waiting[i].made && isShown(box, column)) {
                return { "index": i, "top": box.mapToItem(column, 0, 0).y, "height": box.height };
            }
        }
        return { "index": _waiting.length, "top": Infinity, "height": 0 };
    }

    // One look. Shown boxes follow each other down the column in document
    // order: a binary search finds the first one reaching top, and the walk
    // stops at the first one below bottom.
    function makeControlsBetween(column, top, bottom, anchor, result) {
        var low = 0;
        var high = _waiting.length;
        while (low < high) {
            var middle = (low + high) >> 1;
            var probe = nextShown(middle, column);
            if (probe.top + probe.height < top) {
                low = probe.index + 1;
            } else {
                high = middle;
            }
        }
        var made = 0;
        for (var shown = nextShown(low, column); shown.top <= bottom; shown = nextShown(shown.index + 1, column)) {
            var node = _waiting[shown.index];
            var heightBefore = node.group.height;
            // Reading the control makes it.
            var control = node.control;
            layOutAround(node.group, column);
            if (shown.top < anchor) {
                result.shift += node.group.height - heightBefore;
            }
            made++;
        }
        if (made > 0) {
            _waiting = _waiting.filter(function (node) { return !node.made; });
        }
        return made;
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
