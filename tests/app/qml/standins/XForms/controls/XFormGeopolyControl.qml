// Stands in for the line and polygon control until it is built.
QuestionControlStandIn {
    property bool polygon: false
}
