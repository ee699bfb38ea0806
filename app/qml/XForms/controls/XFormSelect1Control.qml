import QtQuick 2.15
import QtQuick.Controls.Private 1.0

import Terrix.Velkit 1.0

import "../model/XForm.js" as XFormJS
import "XFormChoiceRules.js" as ChoiceRules

// The control of a select-one question: its choices as radio items in a
// panel of columns (one per choice for "likert", with a bar behind the
// indicators), or, for "minimal", a select field with the chosen label that
// drops down a list of radio items. The radio group holds the selection;
// every change of its value is written to the record.
Column {
    id: select1Control

    property var binding
    property var formData
    property var items
    property var itemset: null
    property string appearance
    property bool required: binding ? binding["@required"] === "true()" : false
    property var constraint
    readonly property bool relevant: parent ? !!parent.relevant : true
    readonly property bool readOnly: binding ? XFormJS.toBoolean(binding["@readonly"]) : false
    readonly property bool minimal: appearance === "minimal"
    readonly property real padding: 4 * Velkit.displayScaleFactor

    property alias radioGroup: radioGroup
    property alias value: radioGroup.value
    property alias valueLabel: radioGroup.text
    property alias valueValid: radioGroup.valid
    readonly property alias selectField: selectFieldLoader.item
    readonly property alias selectList: selectListLoader.item
    readonly property alias selectPanel: selectPanelLoader.item

    // The language the current choices are labelled in: a new choice list
    // in another language is a relabelling, never a new list.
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
        active: minimal
        visible: active

        sourceComponent: XFormSelectField {
            padding: select1Control.padding
            text: select1Control.valueLabel
            valid: select1Control.valueValid
            count: Array.isArray(select1Control.items) && select1Control.items.length > 0
                   && !select1Control.readOnly ? 1 : 0
        }
    }

    Loader {
        id: selectListLoader

        anchors {
            left: parent.left
            right: parent.right
            leftMargin: select1Control.padding
        }
        active: minimal && !!selectFieldLoader.item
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

    Loader {
        id: selectPanelLoader

        anchors {
            left: parent.left
            right: parent.right
        }
        active: !minimal

        sourceComponent: XFormSelectPanel {
            id: panel

            property var selectItems: select1Control.items

            onSelectItemsChanged: addControls()
            Component.onCompleted: addControls()

            Loader {
                objectName: "likertBar"
                active: select1Control.appearance === "likert"
                z: panel.z - 1
                anchors {
                    top: parent.top
                    left: parent.left
                    right: parent.right
                    leftMargin: panel.width / panel.columns / 2
                    rightMargin: panel.width / panel.columns / 2
                }

                sourceComponent: Item {
                    height: bar.y + bar.height

                    Rectangle {
                        id: bar

                        width: parent.width
                        height: 3 * Velkit.displayScaleFactor
                        radius: height / 2
                        y: Math.round(TextSingleton.implicitHeight) / 2 - radius
                        color: "#80020202"
                    }
                }
            }

            // Rebuilds the radio items, one per choice, in choice order.
            function addControls() {
                var old = [];
                for (var i = 0; i < controls.length; i++) {
                    old.push(controls[i]);
                }
                controls = [];
                old.forEach(function (item) {
                    item.destroy();
                });
                if (!Array.isArray(selectItems)) {
                    return;
                }
                var fixed = ChoiceRules.fixedColumns(select1Control.appearance, selectItems.length, "minimal");
                if (fixed !== undefined) {
                    columns = fixed;
                }
                selectItems.forEach(function (choice) {
                    radioComponent.createObject(controlsGrid, {
                        "appearance": select1Control.appearance,
                        "binding": select1Control.binding,
                        "label": choice.label,
                        "value": choice.value,
                        "radioGroup": radioGroup
                    });
                });
            }
        }
    }

    // By keys the arrows move from the choice with the focus to the one
    // before or after it and pick it, as in any group of radio buttons; at
    // either end the key stays with the question.
    Keys.onUpPressed: event.accepted = pickNext(-1)
    Keys.onDownPressed: event.accepted = pickNext(1)
    Keys.onLeftPressed: event.accepted = pickNext(xform.languageDirection === Qt.RightToLeft ? 1 : -1)
    Keys.onRightPressed: event.accepted = pickNext(xform.languageDirection === Qt.RightToLeft ? -1 : 1)

    Component {
        id: radioComponent

        XFormRadioControl {}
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
    }

    function radioControls() {
        var found = [];
        var children = selectPanel ? selectPanel.controls : [];
        for (var i = 0; i < children.length; i++) {
            if (children[i].radioButton) {
                found.push(children[i]);
            }
        }
        return found;
    }

    // Where the keyboard goes when the form sends the user to the question:
    // the chosen choice, else the first, where Space or an arrow picks; the
    // layout holding them takes no key.
    function keyFocusItem() {
        var choices = radioControls();
        var chosen = choices.filter(function (choice) {
            return choice.isSelected();
        })[0] || choices[0];
        return chosen && chosen.radioButton.enabled ? chosen.radioButton : select1Control;
    }

    function pickNext(step) {
        var choices = radioControls();
        var at = choices.findIndex(function (choice) {
            return choice.radioButton.activeFocus;
        });
        if (at < 0) {
            return false;
        }
        var next = choices[at + step];
        if (next && !readOnly) {
            next.radioButton.forceActiveFocus(Qt.TabFocusReason);
            radioGroup.value = next.value;
            radioGroup.label = next.label;
        }
        return true;
    }

    // Writes the group's value to the record; a picked choice is one of the
    // choices, and the drop-down closes on every change.
    function writeValue() {
        if (formData && binding) {
            formData.setValue(binding, radioGroup.value);
        }
        radioGroup.valid = true;
        if (minimal && selectField) {
            selectField.dropdownVisible = false;
        }
    }

    // Shows a value from outside: a name of no choice stays the answer,
    // shown in grey (struck through in the select field).
    function setValue(value) {
        radioGroup.value = value;
        radioGroup.valid = true;
        showLabel();
    }

    // The group's label for its value, from the current choices.
    function showLabel() {
        var value = radioGroup.value;
        if (value === undefined) {
            radioGroup.label = undefined;
            return;
        }
        var choice = ChoiceRules.findChoice(items, value);
        radioGroup.label = choice ? choice.label : ChoiceRules.unmatchedLabel(value);
        radioGroup.valid = !!choice;
    }

    // A new result of the itemset's choice filter. The answer stays while a
    // record loads, when only the language changed, and while it is still
    // among the choices; else it is cleared.
    function takeChoices() {
        items = itemset.filteredItems;
        var relabelOnly = xform.initializing || xform.language !== _choicesLanguage
                || radioGroup.value === undefined || !!ChoiceRules.findChoice(items, radioGroup.value);
        _choicesLanguage = xform.language;
        if (relabelOnly) {
            showLabel();
        } else {
            setValue(undefined);
        }
    }
}
