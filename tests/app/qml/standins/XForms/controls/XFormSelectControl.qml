// Stands in for the multiple-choice control until it is built.
QuestionControlStandIn {
    property string appearance
    property var items
    property var itemset
    // The control's own column count, unless the form view sets one.
    property int columns: 0
}
