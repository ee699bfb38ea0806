import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

import "../model"
import "../model/XForm.js" as XFormJS
import "XFormChoiceRules.js" as ChoiceRules

// A select-one question as a combo box, with a "<Blank>" first entry when
// an answer is not required. The form view does not create it; it keeps the
// control contract of the other select-one controls.
ComboBox {
    id: comboBox

    property var binding
    property var formData
    property var items
    property var itemset: null
    property bool required: binding ? binding["@required"] === "true()" : false
    property var constraint
    readonly property bool relevant: parent ? !!parent.relevant : true
    readonly property bool readOnly: binding ? XFormJS.toBoolean(binding["@readonly"]) : false
    // The answer last written; a name of no entry stays the answer.
    property var value
    readonly property alias itemsModel: itemsModel

    property string _choicesLanguage

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    enabled: !readOnly
    model: itemsModel.model
    textRole: "text"

    style: ComboBoxStyle {
        renderType: Text.QtRendering
        textColor: xform.style.selectTextColor
        selectedTextColor: xform.style.selectHighlightTextColor
        selectionColor: xform.style.selectHighlightColor
        font {
            pointSize: xform.style.selectPointSize
            bold: xform.style.selectBold
            family: xform.style.selectFontFamily
        }
    }

    XFormItemsModel {
        id: itemsModel

        items: comboBox.items
        itemset: comboBox.itemset
        blankItem: !comboBox.required

        onFilterChanged: comboBox.takeChoices()
    }

    Connections {
        target: xform
        ignoreUnknownSignals: true

        function onLanguageChanged() {
            var index = comboBox.currentIndex;
            comboBox.currentIndex = -1;
            itemsModel.refreshText();
            comboBox.currentIndex = index;
        }
    }

    onActivated: writeValue(entryValue(index))

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    Component.onCompleted: {
        _choicesLanguage = xform.language;
        if (binding && binding["@constraint"] && formData) {
            constraint = formData.createConstraint(comboBox, binding);
        }
        // The itemset filtered before the control existed.
        if (itemset) {
            items = itemset.filteredItems;
        }
        currentIndex = -1;
    }

    function entryValue(index) {
        var entry = index >= 0 && index < itemsModel.model.count ? itemsModel.model.get(index) : undefined;
        return entry && entry.nameValue ? entry.nameValue.value : undefined;
    }

    // The index of the entry that a value selects: the blank entry for no
    // value, else the first entry whose name matches loosely; -1 for none.
    function entryIndex(value) {
        if (value === undefined) {
            return itemsModel.blankItem && itemsModel.model.count > 0 ? 0 : -1;
        }
        for (var i = 0; i < itemsModel.model.count; i++) {
            if (ChoiceRules.selects(value, entryValue(i))) {
                return i;
            }
        }
        return -1;
    }

    function writeValue(newValue) {
        value = newValue;
        if (formData && binding) {
            formData.setValue(binding, newValue);
        }
    }

    // Selects the entry of a value and writes the entry's name; a value of no
    // entry shows nothing and is written unchanged.
    function setValue(newValue) {
        currentIndex = -1;
        var index = entryIndex(newValue);
        currentIndex = index;
        writeValue(index >= 0 && newValue !== undefined ? entryValue(index) : newValue);
    }

    // A new result of the itemset's choice filter. The answer stays while a
    // record loads, when only the language changed, and while it is still
    // among the entries; else it is cleared.
    function takeChoices() {
        var keep = xform.initializing || xform.language !== _choicesLanguage
                || value === undefined || entryIndex(value) >= 0;
        _choicesLanguage = xform.language;
        if (keep) {
            currentIndex = entryIndex(value);
        } else {
            setValue(undefined);
        }
    }
}
