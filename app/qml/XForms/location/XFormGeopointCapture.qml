import QtQuick 2.15
import QtQuick.Controls 1.4
import QtLocation 5.15
import QtPositioning 5.15
import QtGraphicalEffects 1.0

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../panels"
import "../widgets"
import "../model/XForm.js" as XFormJS
import "../model/XFormNumberText.js" as NumberText

// The full-page location picker of a geopoint question. The point rides on
// the map's centre: following the device, panned or tapped; or it is typed,
// and then the map follows the typed point and never changes it. The page
// never writes the record: its opener reads the five edit values when the
// page reports accepted(), which it does before it leaves the stack. A value
// without a location is NaN, so the equator and the prime meridian are
// places like any other.
//
// By keys: shown, the page rings "Type coordinates", which Enter or Space
// presses; Tab goes on through the fields to OK, which Enter or Space
// presses (Enter in a field only ends its editing), and Escape goes back as
// the back button does.
Rectangle {
    id: page

    property var formElement
    property real editLatitude: NaN
    property real editLongitude: NaN
    property real editAltitude: NaN
    property real editHorizontalAccuracy: NaN
    property real editVerticalAccuracy: NaN
    property bool showAltitude: false
    property alias map: map
    property QtObject mapSettings: xform.mapSettings
    property alias positionSourceManager: positionSourceConnection.positionSourceManager
    // The opener's preview map: its plugin (so the page shows the same map
    // sources) and the zoom level the page starts at.
    property var mapPlugin: null
    property real startZoomLevel: 0
    property bool initializing: true
    property bool editingCoords: false
    readonly property bool isEditValid: isFinite(editLatitude) && isFinite(editLongitude)
    // Whether the survey's map settings give the map anything to draw: until
    // the plugin offers a map type the map has no height, so it asks for no
    // tiles of a type that does not exist (Qt asks again for every tile that
    // failed), and without one the page says so; the coordinates are still
    // captured, typed or from the position.
    readonly property bool hasMapTypes: map.supportedMapTypes.length > 0
    property color accentColor: xform.style.titleBackgroundColor
    property color barTextColor: xform.style.titleTextColor
    property color barBackgroundColor: Velkit.alphaColor(accentColor, 0.9)
    property real coordinatePointSize: 12

    readonly property alias positionSourceConnection: positionSourceConnection
    readonly property alias mapMenu: mapMenu
    readonly property alias mapMenuPanel: mapMenuPanel
    readonly property int numberHints: Qt.platform.os === "ios" ? Qt.ImhPreferNumbers : Qt.ImhFormattedNumbersOnly
    readonly property string decimalPoint: xform.locale ? xform.locale.decimalPoint : "."

    signal accepted()
    signal rejected()

    color: "white"

    Stack.onStatusChanged: {
        if (Stack.status === Stack.Active && !editingCoords) {
            typeCoordinatesButton.forceActiveFocus();
        }
    }

    Keys.onEscapePressed: backClicked()

    function close() {
        if (page.Stack.view) {
            page.Stack.view.pop();
        }
    }

    function raiseToPositionZoom() {
        if (map.zoomLevel < map.positionZoomLevel) {
            map.zoomLevel = map.positionZoomLevel;
        }
    }

    // Each fix while following: the point takes its place and the accuracy
    // that came with it, before the map re-centres on it.
    function positionReceived(position) {
        if (!position.latitudeValid || !position.longitudeValid) {
            return;
        }
        if (map.positionMode > 0) {
            map.centerHorizontalAccuracy = position.horizontalAccuracyValid ? position.horizontalAccuracy : NaN;
            map.centerVerticalAccuracy = position.verticalAccuracyValid ? position.verticalAccuracy : NaN;
            if (map.positionMode === map.positionModeAutopan) {
                raiseToPositionZoom();
                // A fix at the centre the map already has moves nothing,
                // yet its accuracy belongs to the point all the same.
                if (!initializing) {
                    editLatitude = position.coordinate.latitude;
                    editLongitude = position.coordinate.longitude;
                    editHorizontalAccuracy = map.centerHorizontalAccuracy;
                    editVerticalAccuracy = map.centerVerticalAccuracy;
                    if (!editingCoords) {
                        editAltitude = NaN;
                    }
                }
            }
        }
    }

    // While coordinates are typed the map only shows them: its own moves
    // (the first centring on a ready map, a clamp at a low zoom) are no point
    // of the user's.
    function centreMoved() {
        if (initializing || editingCoords) {
            return;
        }
        editLatitude = map.center.latitude;
        editLongitude = map.center.longitude;
        editHorizontalAccuracy = map.centerHorizontalAccuracy;
        if (!editingCoords) {
            editAltitude = NaN;
        }
        editVerticalAccuracy = map.centerVerticalAccuracy;
    }

    function tapped(x, y) {
        var coordinate = map.toCoordinate(Qt.point(x, y));
        editLatitude = coordinate.latitude;
        editLongitude = coordinate.longitude;
        editHorizontalAccuracy = NaN;
        if (!editingCoords) {
            editAltitude = NaN;
        }
        editVerticalAccuracy = NaN;
        map.clearAccuracy();
        if (isEditValid) {
            raiseToPositionZoom();
        }
        map.center = coordinate;
        if (editingCoords) {
            showTypedPoint();
        }
    }

    // A click on the footer while typing ends the editing of a field, so
    // that a refused text is marked (OK is hidden while it leaves no point).
    function footerClicked() {
        if (editingCoords) {
            footer.forceActiveFocus();
        } else {
            startCoordinateEntry();
        }
    }

    function startCoordinateEntry() {
        map.positionMode = map.positionModeOn;
        editingCoords = true;
        showTypedPoint();
        altitudeField.text = isFinite(editAltitude) ? NumberText.decimalText(editAltitude, decimalPoint) : "";
        latitudeEntry.field.forceActiveFocus();
    }

    function showTypedPoint() {
        latitudeEntry.show(editLatitude);
        longitudeEntry.show(editLongitude);
    }

    // A typed coordinate holds what its field reads, a refused or emptied
    // text no coordinate; a typed point has no measured accuracy.
    function coordinateTyped(entry) {
        if (entry === latitudeEntry) {
            editLatitude = entry.degrees;
        } else {
            editLongitude = entry.degrees;
        }
        editHorizontalAccuracy = NaN;
        editVerticalAccuracy = NaN;
        map.clearAccuracy();
        if (isEditValid) {
            raiseToPositionZoom();
            map.center = QtPositioning.coordinate(editLatitude, editLongitude);
        }
    }

    // An altitude that reads as no number is none.
    function altitudeEdited(text) {
        var altitude = text.length > 0 ? NumberText.numberValue(text, "decimal", decimalPoint) : undefined;
        editAltitude = altitude === undefined ? NaN : altitude;
    }

    // One press accepts, typed coordinates as well: taking the focus ends
    // the editing of a field first.
    function okClicked() {
        okButton.forceActiveFocus();
        if (!isEditValid) {
            return;
        }
        if (editingCoords) {
            console.log("edit");
            editingCoords = false;
            Qt.inputMethod.hide();
        }
        positionSourceConnection.release();
        accepted();
        close();
    }

    function backClicked() {
        rejected();
        close();
    }

    // The start steps run once the map has settled on its size and plugin:
    // until then the map moves its own centre, which is no point of the
    // user's.
    function start() {
        if (!initializing || _started) {
            return;
        }
        _started = true;
        map.zoomLevel = startZoomLevel;
        if (isEditValid) {
            console.log("edit:");
            map.center = QtPositioning.coordinate(editLatitude, editLongitude);
            map.centerHorizontalAccuracy = editHorizontalAccuracy;
            map.centerVerticalAccuracy = editVerticalAccuracy;
            raiseToPositionZoom();
        } else if (!editingCoords) {
            map.positionMode = map.positionModeAutopan;
            positionSourceConnection.activate();
        }
        mapMenuPanel.addMapTypes();
        if (mapSettings) {
            mapSettings.selectMapType(map);
        }
        initializing = false;
    }

    property bool _started: false

    Component.onCompleted: {
        if (map.mapReady || !mapPlugin) {
            start();
        }
    }

    XFormPositionSourceConnection {
        id: positionSourceConnection
    }

    Text {
        objectName: "noMapText"
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 20 * Velkit.displayScaleFactor
        }
        visible: !page.hasMapTypes
        text: qsTr("No map for this location: the survey names no map that can be drawn here. Type the coordinates, or take them from the position.")
        color: xform.style.textColor
        font.family: xform.style.fontFamily
        font.pointSize: 14
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    XFormMap {
        id: map

        property real positionZoomLevel: page.mapSettings ? page.mapSettings.positionZoomLevel : 14
        property real centerHorizontalAccuracy: NaN
        property real centerVerticalAccuracy: NaN

        function clearAccuracy() {
            centerHorizontalAccuracy = NaN;
            centerVerticalAccuracy = NaN;
        }

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: page.hasMapTypes ? footer.top : parent.top
        }
        plugin: page.mapPlugin
        mapSettings: page.mapSettings
        positionSourceConnection: positionSourceConnection
        gesture.enabled: !page.editingCoords
        visible: page.hasMapTypes

        onNewPosition: page.positionReceived(position)
        onCenterChanged: page.centreMoved()
        onMapReadyChanged: {
            if (mapReady) {
                page.start();
            }
        }

        MapCircle {
            objectName: "accuracyCircle"
            center: geopointMarker.coordinate
            radius: map.centerHorizontalAccuracy
            visible: isFinite(map.centerHorizontalAccuracy) && map.centerHorizontalAccuracy > 0
            color: "#4000B2FF"
            border {
                width: 1
                color: "#8000B2FF"
            }
        }

        XFormMapMarker {
            id: geopointMarker

            objectName: "geopointMarker"
            coordinate: QtPositioning.coordinate(page.editLatitude, page.editLongitude)
        }

        MouseArea {
            objectName: "mapPressArea"
            anchors.fill: parent

            onPressed: map.clearAccuracy()
            onClicked: page.tapped(mouse.x, mouse.y)
            onWheel: {
                map.clearAccuracy();
                wheel.accepted = false;
            }
        }
    }

    Rectangle {
        id: titleBar

        readonly property real buttonHeight: 35 * Velkit.displayScaleFactor

        objectName: "titleBar"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: titleColumn.height + 5
        color: page.barBackgroundColor

        Column {
            id: titleColumn

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 2
            }

            Row {
                width: parent.width

                ImageButton {
                    id: backButton

                    objectName: "backButton"
                    activeFocusOnTab: true
                    width: titleBar.buttonHeight
                    height: width
                    source: "../images/back.png"

                    ColorOverlay {
                        anchors.fill: parent
                        source: backButton.image
                        color: xform.style.titleTextColor
                    }

                    onClicked: page.backClicked()
                }

                XFormText {
                    objectName: "titleText"
                    width: parent.width - backButton.width - mapTypesButton.width
                    height: Math.max(implicitHeight, titleBar.buttonHeight)
                    text: page.formElement ? xform.textValue(page.formElement.label, "", "long") : ""
                    color: page.barTextColor
                    font {
                        pointSize: xform.style.titlePointSize
                        family: xform.style.titleFontFamily
                    }
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                XFormMenuButton {
                    id: mapTypesButton

                    objectName: "mapTypesButton"
                    activeFocusOnTab: true
                    width: titleBar.buttonHeight
                    height: width
                    menuPanel: mapMenuPanel
                }
            }

            XFormText {
                objectName: "hintText"
                width: parent.width
                text: page.formElement ? xform.textValue(page.formElement.hint, "", "long") : ""
                visible: text > ""
                color: page.barTextColor
                font.pointSize: 12
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }
    }

    Rectangle {
        id: footer

        readonly property real inset: 10 * Velkit.displayScaleFactor

        objectName: "footer"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: footerRow.height + 2 * inset
        color: page.barBackgroundColor

        MouseArea {
            objectName: "footerPressArea"
            anchors.fill: parent

            onClicked: page.footerClicked()
            onWheel: wheel.accepted = true
            onDoubleClicked: mouse.accepted = true
        }

        Row {
            id: footerRow

            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                margins: footer.inset
            }
            spacing: footer.inset

            Column {
                id: readout

                objectName: "readout"
                visible: !page.editingCoords
                width: parent.width - okButton.width - parent.spacing
                spacing: 2 * Velkit.displayScaleFactor

                XFormText {
                    objectName: "noLocationText"
                    visible: !page.isEditValid
                    text: qsTr("No location")
                    color: page.barTextColor
                    font.pointSize: page.coordinatePointSize
                }

                Row {
                    visible: page.isEditValid
                    spacing: 2 * Velkit.displayScaleFactor

                    Column {
                        spacing: 2 * Velkit.displayScaleFactor

                        XFormText {
                            objectName: "latitudeText"
                            text: XFormJS.formatLatitude(geopointMarker.coordinate.latitude,
                                                         page.mapSettings ? page.mapSettings.coordinateFormat : "dmss")
                            color: page.barTextColor
                            font.pointSize: page.coordinatePointSize
                        }

                        XFormText {
                            objectName: "longitudeText"
                            text: XFormJS.formatLongitude(geopointMarker.coordinate.longitude,
                                                          page.mapSettings ? page.mapSettings.coordinateFormat : "dmss")
                            color: page.barTextColor
                            font.pointSize: page.coordinatePointSize
                        }
                    }

                    Column {
                        spacing: 2 * Velkit.displayScaleFactor

                        XFormText {
                            objectName: "accuracyText"
                            visible: !isNaN(page.editHorizontalAccuracy)
                            text: qsTr("± %1 m").arg(page.editHorizontalAccuracy)
                            color: page.barTextColor
                            font.pointSize: page.coordinatePointSize
                        }
                    }
                }

                Row {
                    objectName: "altitudeRow"
                    visible: page.showAltitude && isFinite(page.editAltitude)
                    spacing: 2 * Velkit.displayScaleFactor

                    XFormText {
                        text: qsTr("Alt")
                        color: page.barTextColor
                        font.pointSize: page.coordinatePointSize
                    }

                    XFormText {
                        objectName: "altitudeText"
                        text: page.editAltitude.toFixed(1) + qsTr("m")
                        color: page.barTextColor
                        font.pointSize: page.coordinatePointSize
                    }

                    XFormText {
                        objectName: "verticalAccuracyText"
                        visible: isFinite(page.editVerticalAccuracy)
                        text: qsTr("± %1 m").arg(page.editVerticalAccuracy)
                        color: page.barTextColor
                        font.pointSize: page.coordinatePointSize
                    }
                }

                Rectangle {
                    id: typeCoordinatesButton

                    objectName: "typeCoordinatesButton"
                    width: typeCoordinatesText.implicitWidth + 20 * Velkit.displayScaleFactor
                    height: typeCoordinatesText.implicitHeight + 10 * Velkit.displayScaleFactor
                    radius: 4 * Velkit.displayScaleFactor
                    color: typeCoordinatesArea.pressed ? Velkit.alphaColor(page.barTextColor, 0.3) : "transparent"
                    border {
                        width: activeFocus ? 3 : 1
                        color: page.barTextColor
                    }
                    activeFocusOnTab: true

                    Keys.onSpacePressed: page.startCoordinateEntry()
                    Keys.onReturnPressed: page.startCoordinateEntry()
                    Keys.onEnterPressed: page.startCoordinateEntry()

                    XFormText {
                        id: typeCoordinatesText

                        anchors.centerIn: parent
                        text: qsTr("Type coordinates")
                        color: page.barTextColor
                        font.pointSize: page.coordinatePointSize
                    }

                    MouseArea {
                        id: typeCoordinatesArea

                        anchors.fill: parent
                        onClicked: page.startCoordinateEntry()
                    }
                }
            }

            Column {
                objectName: "entryFields"
                visible: page.editingCoords
                width: parent.width - okButton.width - parent.spacing
                spacing: 5 * Velkit.displayScaleFactor

                XFormCoordinateField {
                    id: latitudeEntry

                    objectName: "latitudeEntry"
                    fieldName: "latitudeField"
                    width: parent.width
                    label: qsTr("Latitude")
                    limit: 90
                    example: 48.1374
                    decimalPoint: page.decimalPoint
                    textColor: page.barTextColor
                    inputMethodHints: page.numberHints

                    onEdited: page.coordinateTyped(latitudeEntry)
                }

                XFormCoordinateField {
                    id: longitudeEntry

                    objectName: "longitudeEntry"
                    fieldName: "longitudeField"
                    width: parent.width
                    label: qsTr("Longitude")
                    limit: 180
                    example: 11.5755
                    decimalPoint: page.decimalPoint
                    textColor: page.barTextColor
                    inputMethodHints: page.numberHints

                    onEdited: page.coordinateTyped(longitudeEntry)
                }

                XFormText {
                    visible: page.showAltitude
                    text: qsTr("Altitude")
                    color: page.barTextColor
                    font.pointSize: 13
                }

                XFormTextField {
                    id: altitudeField

                    objectName: "altitudeField"
                    visible: page.showAltitude
                    width: parent.width
                    actionEnabled: true
                    inputMethodHints: page.numberHints

                    onEditingFinished: page.altitudeEdited(text)
                    onAction: {
                        text = "";
                        page.altitudeEdited(text);
                    }
                }
            }

            ImageButton {
                id: okButton

                objectName: "okButton"
                activeFocusOnTab: true
                anchors.bottom: parent.bottom
                width: titleBar.buttonHeight
                height: width
                visible: page.isEditValid
                enabled: page.isEditValid
                source: "../images/ok_button.png"

                ColorOverlay {
                    anchors.fill: parent
                    source: okButton.image
                    color: xform.style.titleTextColor
                }

                onClicked: page.okClicked()
            }
        }
    }

    Menu {
        id: mapMenu
    }

    Component {
        id: mapTypeItem

        MenuItem {
            property var map
            property var mapType

            checkable: true
            checked: !!map && map.activeMapType === mapType

            onTriggered: map.activeMapType = mapType
        }
    }

    XFormMenuPanel {
        id: mapMenuPanel

        // The map's types as checkable items; with `mobileOnly` only those
        // marked for mobile use.
        function addMapTypes() {
            var mapTypes = map.supportedMapTypes;
            for (var i = 0; i < mapTypes.length; i++) {
                var mapType = mapTypes[i];
                console.log("mapType", JSON.stringify(mapType, undefined, 2));
                if (page.mapSettings && page.mapSettings.mobileOnly && !mapType.mobile) {
                    continue;
                }
                var item = mapTypeItem.createObject(mapMenu, { "map": map, "mapType": mapType, "text": mapType.name });
                mapMenu.insertItem(mapMenu.items.length, item);
            }
        }

        title: qsTr("Map Types")
        emptyText: qsTr("This map has no map types to choose from.")
        textColor: xform.style.titleTextColor
        backgroundColor: xform.style.titleBackgroundColor
        fontFamily: xform.style.menuFontFamily
        menu: mapMenu
    }
}
