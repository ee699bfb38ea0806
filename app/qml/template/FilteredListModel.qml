import QtQuick 2.5

// A filtered, sorted copy of a source model. Every change of filterText
// rebuilds the copy: the first baseItems source rows always, then the rows
// whose title (or description) contains the text, ignoring letter case.
// The text is taken literally, never as a pattern, so no text can fail or
// stall the filter. Views show visualModel: the copy while a text is set,
// the source otherwise.
SortedListModel {
    id: filteredModel

    property SortedListModel sourceModel
    property string filterText
    property int baseItems: 0
    property bool filterTitle: true
    property bool filterDescription: false
    property bool debug: false
    readonly property bool filtered: filterText > ""
    readonly property ListModel visualModel: filtered ? filteredModel : sourceModel

    function update() {
        clear();

        if (!sourceModel) {
            console.warn("Undefined filtered sourceModel");
            return;
        }
        if (!(filterText > ""))
            return;

        var pattern = filterText.replace(/[.*+?^${}()|[\]\\\/-]/g, "\\$&");
        var titleExpression = filterTitle ? new RegExp(pattern, "i") : null;
        var descriptionExpression = filterDescription ? new RegExp(pattern, "i") : null;

        if (debug)
            console.log("Filtering:", filterText, "baseItems:", baseItems, "of:", sourceModel.count);

        var index = 0;
        for (; index < baseItems && index < sourceModel.count; index++)
            append(sourceModel.get(index));

        for (index = baseItems; index < sourceModel.count; index++) {
            var row = sourceModel.get(index);
            if (matches(titleExpression, row.title) || matches(descriptionExpression, row.description))
                append(row);
        }

        sortItems();

        if (debug)
            console.log("Filtered:", count, "of:", sourceModel.count);
    }

    function matches(expression, text) {
        return expression !== null && typeof text === "string" && text > "" && text.search(expression) >= 0;
    }

    function sortItems() {
        sort(baseItems);
    }

    sortProperty: sourceModel ? sourceModel.sortProperty : ""
    sortOrder: sourceModel ? sourceModel.sortOrder : kSortOrderAsc
    sortCaseSensitivity: sourceModel ? sourceModel.sortCaseSensitivity : Qt.CaseInsensitive

    onFilterTextChanged: update()
}
