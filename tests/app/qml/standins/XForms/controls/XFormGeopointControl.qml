// Stands in for the location control until it is built.
QuestionControlStandIn {
    property bool autoActivatePositionSource: true
}
