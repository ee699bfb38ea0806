// Stands in for the media control until it is built.
QuestionControlStandIn {
    property var mediatype
}
