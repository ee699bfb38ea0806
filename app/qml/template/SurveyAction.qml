import QtQuick 2.9
import QtQuick.Controls 1.2

// One action of the survey information page: what it does, with the number
// of records waiting for it and of those that failed to send.
Action {
    property int count: 0
    property int errorCount: 0
    property color indicatorColor: "black"
}
