import QtQuick 2.3

// The program's telemetry reporter for the run. It sends nothing: the
// telemetry client joins it later.
QtObject {
    property string releaseType: "beta"
    property bool debug: false
}
