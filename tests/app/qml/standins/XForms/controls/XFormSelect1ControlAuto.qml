// Stands in for the single-choice control until it is built.
QuestionControlStandIn {
    property string appearance
    property var items
    property var itemset
}
