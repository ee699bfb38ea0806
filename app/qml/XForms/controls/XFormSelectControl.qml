import QtQuick 2.15

import Terrix.Velkit 1.0

import "../model/XForm.js" as XFormJS
import "XFormChoiceRules.js" as ChoiceRules

// The control of a select-multiple question: one check item per choice in a
// panel of columns, or, for "minimal", a select field with the checked
// labels that drops the panel down. The record holds the checked names in
// the order they were checked; without any, it holds no value.
Column {
    id: selectControl

    property var binding
    property var formData
    property var items
    property var itemset: null
    property string appearance
    property var constraint
    readonly property bool relevant: parent ? !!parent.relevant : true
    readonly property bool readOnly: binding ? XFormJS.toBoolean(binding["@readonly"]) : false
    readonly property bool minimal: appearance === "minimal"
    readonly property real padding: 4 * Velkit.displayScaleFactor
    property alias columns: selectPanel.columns
    readonly property alias controlsGrid: selectPanel.controlsGrid
    readonly property alias checkControls: selectPanel.controls
    readonly property alias selectField: selectFieldLoader.item
    readonly property alias selectPanel: selectPanel
    property string valuesLabel

    // True while the check items are made again for new choices: their
    // checks then show the record's value and write nothing.
    property bool _takingChoices: false

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    visible: parent ? parent.visible : false

    Loader {
        id: selectFieldLoader

        anchors {
            left: parent.left
            right: parent.right
        }
        active: minimal
        visible: active

        sourceComponent: XFormSelectField {
            padding: selectControl.padding
            text: selectControl.valuesLabel
        }
    }

    XFormSelectPanel {
        id: selectPanel

        anchors {
            left: parent.left
            right: parent.right
            leftMargin: minimal ? selectControl.padding * 3 : 0
        }
        padding: selectControl.padding
        visible: !minimal || (!!selectField && selectField.dropdownVisible)
        color: minimal && selectField ? selectField.color : "transparent"
        radius: minimal && selectField ? selectField.radius : 0
        border {
            width: minimal && selectField ? selectField.border.width : 0
            color: minimal && selectField ? selectField.border.color : "transparent"
        }
    }

    Component {
        id: checkComponent

        XFormCheckControl {
            id: checkControl

            readOnly: selectControl.readOnly

            Connections {
                target: checkControl.checkBox

                function onCheckedChanged() {
                    selectControl.checkValue(checkControl.checkBox.checked, checkControl.value);
                }
            }
        }
    }

    Connections {
        target: selectControl.itemset
        ignoreUnknownSignals: true

        function onFilteredItemsChanged() {
            selectControl.takeChoices();
        }
    }

    Connections {
        target: xform
        ignoreUnknownSignals: true

        function onLanguageChanged() {
            if (selectControl.minimal) {
                selectControl.valuesLabel = selectControl.createLabel(selectControl.storedValue());
            }
        }
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    Component.onCompleted: {
        if (binding && binding["@constraint"] && formData) {
            constraint = formData.createConstraint(selectControl, binding);
        }
        // The itemset filtered before the control existed.
        if (itemset) {
            items = itemset.filteredItems;
        }
        addControls();
    }

    // Makes the check items of the current choices, in their order, in
    // place of any made before.
    function addControls() {
        removeControls();
        if (!Array.isArray(items)) {
            return;
        }
        items.forEach(function (choice) {
            checkComponent.createObject(selectPanel.controlsGrid, {
                "appearance": appearance,
                "binding": binding,
                "label": choice.label,
                "value": choice.value
            });
        });
    }

    function removeControls() {
        var old = [];
        for (var i = 0; i < checkControls.length; i++) {
            old.push(checkControls[i]);
        }
        selectPanel.controls = [];
        old.forEach(function (item) {
            item.destroy();
        });
    }

    // A new result of the itemset's choice filter: one check item for each
    // choice offered now, checked as the record holds it. Names no longer
    // offered leave the answer, as a select-one's answer is cleared, except
    // while a record loads, whose answer stays as it was kept.
    function takeChoices() {
        items = itemset.filteredItems;
        var current = storedValue();
        var kept = xform.initializing ? current : ChoiceRules.offeredNames(current, items);
        _takingChoices = true;
        try {
            addControls();
            var names = ChoiceRules.names(kept);
            for (var i = 0; i < checkControls.length; i++) {
                checkControls[i].setValue(names);
            }
        } finally {
            _takingChoices = false;
        }
        valuesLabel = createLabel(kept);
        if (formData && binding && !ChoiceRules.sameNames(kept, current)) {
            formData.setValue(binding, kept);
        }
    }

    function storedValue() {
        return formData && binding ? formData.value(binding) : undefined;
    }

    // Shows a value from outside: a list of names, or a text of names
    // separated by commas. Each item whose check changes reports it through
    // checkValue, which writes the record.
    function setValue(value) {
        var names = ChoiceRules.names(value);
        for (var i = 0; i < checkControls.length; i++) {
            checkControls[i].setValue(names);
        }
        valuesLabel = createLabel(names);
    }

    // Records that the choice named value became checked or unchecked.
    function checkValue(checked, value) {
        if (_takingChoices) {
            return;
        }
        var newValue = ChoiceRules.checkedValue(storedValue(), value, checked);
        valuesLabel = createLabel(newValue);
        if (formData && binding) {
            formData.setValue(binding, newValue);
        }
    }

    // The labels of the checked choices in choice order, joined by commas.
    function createLabel(values) {
        var names = ChoiceRules.names(values);
        var labels = [];
        for (var i = 0; i < checkControls.length; i++) {
            var item = checkControls[i];
            if (names.indexOf(item.value) >= 0) {
                labels.push(String(xform.textValue(item.label)));
            }
        }
        return labels.join(",");
    }
}
