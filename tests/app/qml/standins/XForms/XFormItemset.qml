import QtQml 2.15

// Stands in for the choice list of a single-choice question until it is built.
QtObject {
    property var formData
    property var itemset
    property var filteredItems: []
}
