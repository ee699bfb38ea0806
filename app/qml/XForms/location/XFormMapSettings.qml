import QtQuick 2.15

// One form's map preferences: the geo-services provider its maps ask for,
// the map type to show first, the home view, the zoom levels and coordinate
// formats of the location questions, and the map sources handed to the
// provider. The form view fills it from the survey's map information; every
// map of the form configures its plugin from it (see XFormMapPlugin).
Item {
    readonly property real defaultZoomLevel: 9
    readonly property real defaultPreviewZoomLevel: 14

    property string provider: "Makerloft"
    property string name
    property real zoomLevel: defaultZoomLevel
    property real latitude: -37.830643
    property real longitude: 144.96552
    property real previewZoomLevel: defaultPreviewZoomLevel
    property string previewCoordinateFormat: "dm"
    property real positionZoomLevel: previewZoomLevel
    property string coordinateFormat: "dmss"
    property var mapSources
    property bool appendMapTypes: true
    property bool sortMapTypes: false
    property bool includeLibrary: true
    property string libraryPath: "~/Terrix/My Surveys/Maps"
    property bool mobileOnly: true

    visible: false

    // Makes the map type called `name` the map's active one; false, and the
    // map unchanged, when no name is set or the map offers no such type.
    function selectMapType(map) {
        if (!name || !map) {
            return false;
        }
        var mapTypes = map.supportedMapTypes;
        for (var i = 0; i < mapTypes.length; i++) {
            if (mapTypes[i].name === name) {
                map.activeMapType = mapTypes[i];
                return true;
            }
        }
        return false;
    }
}
