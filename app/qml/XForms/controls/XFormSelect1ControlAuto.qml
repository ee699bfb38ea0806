import QtQuick 2.15

import Terrix.Velkit 1.0

import "../model/XForm.js" as XFormJS
import "XFormChoiceRules.js" as ChoiceRules

// The control of a select-one question with the "autocomplete" appearance:
// a text field in which the user types part of a choice's label; the
// drop-down beneath lists the choices whose label holds the text, and a pick
// sets the answer. The field shows the chosen label. The radio group holds
// the selection; every change of its value is written to the record.
Column {
    id: select1Control

    property var binding
    property var formData
    // The choices the drop-down shows: those that the typed text matches.
    property var items
    property var itemset: null
    property string appearance
    property bool required: binding ? binding["@required"] === "true()" : false
    property var constraint
    readonly property bool relevant: parent ? !!parent.relevant : true
    readonly property bool readOnly: binding ? XFormJS.toBoolean(binding["@readonly"]) : false
    readonly property real padding: 4 * Velkit.displayScaleFactor
    // Every choice of the question, which the typed text is matched against.
    property var originalitems: []
    // True while the field's text is set from the value, not typed.
    property bool fnedit: false
    readonly property bool autocomplete: appearance === "autocomplete"
    readonly property bool anyMatchFilter: true

    property alias radioGroup: radioGroup
    property alias value: radioGroup.value
    property alias valueLabel: radioGroup.text
    readonly property alias selectField: selectFieldLoader.item
    readonly property alias selectList: selectListLoader.item

    property string _choicesLanguage

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    visible: parent ? parent.visible : false

    XFormRadioGroup {
        id: radioGroup

        required: select1Control.required
        readOnly: select1Control.readOnly

        onValueChanged: select1Control.writeValue()
        onLabelChanged: select1Control.showText()
        onTextChanged: select1Control.showText()
    }

    Connections {
        target: select1Control.itemset
        ignoreUnknownSignals: true

        function onFilteredItemsChanged() {
            select1Control.takeChoices();
        }
    }

    Loader {
        id: selectFieldLoader

        anchors {
            left: parent.left
            right: parent.right
        }
        active: autocomplete
        visible: active

        sourceComponent: XFormSelectFieldAuto {
            padding: select1Control.padding
            readOnly: select1Control.readOnly
            originalCount: Array.isArray(select1Control.originalitems)
                           && select1Control.originalitems.length > 0 ? 1 : 0

            onCleared: select1Control.setValue(undefined)
        }

        onLoaded: showText()
    }

    Connections {
        target: select1Control.selectField ? select1Control.selectField.textField : null

        function onTextChanged() {
            select1Control.textEdited(select1Control.selectField.text);
        }
    }

    Loader {
        id: selectListLoader

        anchors {
            left: parent.left
            right: parent.right
            leftMargin: select1Control.padding
        }
        active: autocomplete && !!selectFieldLoader.item
        visible: active && selectFieldLoader.item.dropdownVisible

        sourceComponent: XFormSelectListView {
            model: select1Control.items
            radioGroup: select1Control.radioGroup
            padding: select1Control.padding
            color: select1Control.selectField.color
            radius: select1Control.selectField.radius
            border {
                width: select1Control.selectField.border.width
                color: select1Control.selectField.border.color
            }
        }

        onVisibleChanged: {
            if (visible) {
                xform.ensureItemVisible(item);
            }
        }
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    Component.onCompleted: {
        _choicesLanguage = xform.language;
        if (binding && binding["@constraint"] && formData) {
            constraint = formData.createConstraint(select1Control, binding);
        }
        // The itemset filtered before the control existed.
        if (itemset) {
            items = itemset.filteredItems;
        }
        originalitems = Array.isArray(items) ? items : [];
    }

    // Writes the group's value to the record and closes the drop-down.
    function writeValue() {
        if (formData && binding) {
            formData.setValue(binding, radioGroup.value);
        }
        if (autocomplete && selectField) {
            selectField.dropdownVisible = false;
        }
    }

    // Puts the chosen label's text in the field, as a change that is no
    // typing: it narrows the list but does not open it.
    function showText() {
        if (!selectField) {
            return;
        }
        var label = radioGroup.label;
        fnedit = true;
        selectField.text = label === undefined || label === null ? "" : String(xform.textValue(label));
        fnedit = false;
    }

    // Every change of the field's text: typing opens the list, an empty text
    // closes it, and the list narrows to the choices the text matches.
    function textEdited(text) {
        if (!fnedit && !readOnly) {
            selectField.dropdownVisible = true;
        }
        if (text === "") {
            selectField.dropdownVisible = false;
        }
        refilter(text);
    }

    // Narrows the shown choices to those whose label holds filterval.
    function refilter(filterval) {
        items = ChoiceRules.matchingChoices(originalitems, filterval, xform.textLookup, anyMatchFilter);
    }

    // Shows a value from outside, labelled from all choices, not only those
    // the typed text left; a name of no choice shows as it is.
    function setValue(value) {
        radioGroup.value = value;
        showLabel();
    }

    function showLabel() {
        var value = radioGroup.value;
        if (value === undefined) {
            radioGroup.label = undefined;
            return;
        }
        var choice = ChoiceRules.findChoice(originalitems, value);
        radioGroup.label = choice ? choice.label : String(value);
    }

    // A new result of the itemset's choice filter: every new choice is
    // shown. The answer stays while a record loads, when only the language
    // changed, and while it is still among the choices; else it is cleared.
    function takeChoices() {
        originalitems = Array.isArray(itemset.filteredItems) ? itemset.filteredItems : [];
        items = originalitems;
        var keep = xform.initializing || xform.language !== _choicesLanguage
                || radioGroup.value === undefined || !!ChoiceRules.findChoice(originalitems, radioGroup.value);
        _choicesLanguage = xform.language;
        if (keep) {
            showLabel();
        } else {
            setValue(undefined);
        }
        refilter("");
    }
}
