import QtQuick 2.15

// The hidden calculations of a form view, in the order they were made: the
// calculations without a question on screen to show them (count,
// get(index)).
QtObject {
    property var items: []
    readonly property int count: items.length

    function get(index) {
        return items[index];
    }

    function append(calculation) {
        items.push(calculation);
        itemsChanged();
    }

    function remove(calculation) {
        items = items.filter(function (item) { return item !== calculation; });
    }
}
