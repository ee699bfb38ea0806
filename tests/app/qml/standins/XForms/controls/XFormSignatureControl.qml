// Stands in for the signature control until it is built: storeValue()
// returns the file name held in storedFileName.
QuestionControlStandIn {
    property var mediatype
    property string storedFileName

    function storeValue() {
        return storedFileName ? storedFileName : undefined;
    }
}
