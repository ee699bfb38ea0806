import QtQml 2.15

// Stands in for the map settings of the location questions until they are
// built: the members the form view sets, with their defaults.
QtObject {
    readonly property int defaultZoomLevel: 9
    readonly property int defaultPreviewZoomLevel: 14

    property string coordinateFormat: "dmss"
    property string name
    property real latitude: -37.830643
    property real longitude: 144.96552
    property real zoomLevel: defaultZoomLevel
    property real previewZoomLevel: defaultPreviewZoomLevel
    property string previewCoordinateFormat: "dm"
    property var mapSources
    property bool appendMapTypes: true
    property bool sortMapTypes: false
    property bool includeLibrary: true
    property string libraryPath: "~/Terrix/My Surveys/Maps"
}
