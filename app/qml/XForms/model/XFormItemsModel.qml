import QtQuick 2.15

// The choices of one select question as rows of a list model, each with its
// display text in the form's current language, optionally after a blank
// choice. It follows the question's itemset: a new filter result replaces
// the rows and then emits filterChanged(). The rows are first made when the
// model is complete: before that its ListModel would take them twice.
Item {
    id: itemsModelObject

    property alias model: itemsModel
    property var items: []
    property QtObject itemset: null
    property bool blankItem: false
    readonly property string blankText: qsTr("<Blank>")

    property bool _completed: false

    signal filterChanged()

    onItemsChanged: refresh()
    onBlankItemChanged: refresh()

    Component.onCompleted: {
        _completed = true;
        refresh();
    }

    ListModel {
        id: itemsModel
    }

    Connections {
        target: itemsModelObject.itemset
        ignoreUnknownSignals: true

        function onFilteredItemsChanged() {
            itemsModelObject.items = itemsModelObject.itemset.filteredItems;
            itemsModelObject.filterChanged();
        }
    }

    function displayText(label) {
        return typeof xform !== "undefined" && xform ? xform.textValue(label) : String(label);
    }

    function refresh() {
        if (!_completed) {
            return;
        }
        itemsModel.clear();
        if (items) {
            for (var i = 0; i < items.length; i++) {
                var choice = items[i];
                itemsModel.append({
                    "nameValue": { "label": choice.label, "value": choice.value },
                    "text": displayText(choice.label)
                });
            }
        }
        if (blankItem) {
            itemsModel.insert(0, { "nameValue": { "label": "", "value": undefined }, "text": blankText });
        }
    }

    function refreshText() {
        for (var i = 0; i < itemsModel.count; i++) {
            var row = itemsModel.get(i);
            var label = row.nameValue ? row.nameValue.label : undefined;
            if (label > "" || (label !== null && typeof label === "object")) {
                itemsModel.setProperty(i, "text", displayText(label));
            }
        }
    }
}
