import QtQuick 2.5

import Terrix.Velkit 1.0

// Stands in for the application root (SurveyApp) in tests: the look and the
// shared settings that the shell's widgets and the form view read through
// the id `app`.
QtObject {
    // The root item's height, followed by bindings.
    property real height: 532
    // The application's settings store.
    property Settings settings: Settings {}
    // The signed-in user's information; nothing while nobody is signed in.
    property var userInfo

    property color textColor: "#4c4c4c"
    property color backgroundColor: "#efeeef"
    property url backgroundImage: ""
    property string fontFamily: "DejaVu Sans"
    property color titleBarTextColor: "#ffffff"
    property color titleBarBackgroundColor: "#31872e"
    property real titleBarHeight: 50
    property color formBackgroundColor: "#f7f8f8"
    property real textScaleFactor: 1

    // The application information: its version and its properties.
    property QtObject info: QtObject {
        property string version: "1.10.25"
        property var properties: ({ startForegroundColor: "transparent" })

        function propertyValue(name, defaultValue) {
            return properties.hasOwnProperty(name) ? properties[name] : defaultValue;
        }
    }
}
