import QtQuick 2.15

// The program's telemetry object, one child of the application root. It
// keeps the install id and reads its configuration at start; nothing in the
// program asks it to send.
AppMetrics {
    releaseType: "beta"
    debug: false
}
