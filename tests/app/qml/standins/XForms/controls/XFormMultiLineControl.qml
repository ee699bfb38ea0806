// Stands in for the question control until it is built.
QuestionControlStandIn {
}
