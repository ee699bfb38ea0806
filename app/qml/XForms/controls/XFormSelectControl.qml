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

    function addControls() {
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
