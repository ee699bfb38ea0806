import QtQuick 2.15
import QtQuick.Controls 1.4
import QtLocation 5.15
import QtPositioning 5.15

import Terrix.Velkit 1.0

import "../location"
import "../widgets"
import "../model/XForm.js" as XFormJS
import "../location/XFormMapLinks.js" as MapLinks

// The control of a geopoint question: the location in a header strip over a
// small preview map with a marker and an accuracy circle. The position
// button captures a location from the device, once (the first accurate fix
// ends it) or averaged (press and hold, until clicked); pressing the preview
// opens the capture page, also where there is no map to show (there the
// coordinates are typed). Without a position source, or when the source
// sends nothing for positionTimeout, the strip says so instead of spinning.
// The card is a Tab stop, ringed while it has the focus, whose Enter or
// Space opens the capture page as a press does; the focus comes back to it
// when that page goes.
// The value lives in an XFormGeoposition and is written to the record
// whenever it changes; a question without a location stores no value.
GroupBox {
    id: control

    property var formData
    property var formElement
    property var binding
    property alias horizontalAccuracy: geoposition.horizontalAccuracy
    property alias isValid: geoposition.isValid
    property QtObject mapSettings: xform.mapSettings
    property int previewZoomLevel: mapSettings ? mapSettings.previewZoomLevel : 14
    readonly property var appearance: formElement ? formElement["@appearance"] : null
    readonly property bool readOnly: !!binding && binding["@readonly"] === "true()"
    readonly property real accuracyThreshold: formElement && formElement["@accuracyThreshold"] !== undefined
                                              ? Number(formElement["@accuracyThreshold"]) : NaN
    readonly property bool isAccurate: withinThreshold(geoposition.horizontalAccuracyValid
                                                       ? geoposition.horizontalAccuracy : NaN)
    property bool showAccuracy: true
    property color accurateFillColor: "#4000B2FF"
    property color accurateBorderColor: "#8000B2FF"
    property color inaccurateFillColor: "#40FF0000"
    property color inaccurateBorderColor: "#A0FF0000"
    property var calculatedValue
    readonly property string coordsFormat: mapSettings ? mapSettings.previewCoordinateFormat : "dm"
    readonly property bool relevant: parent ? !!parent.relevant : true
    property bool isOnline: Velkit.network.isOnline
    property bool autoActivatePositionSource: true
    property int changeReason: 0
    readonly property bool supportsZ: !!binding && XFormJS.geometryTypeHasZ(binding["@vexa:fieldType"])
    property int averageSeconds: 0
    property int averageTotalCount: 0
    // How long a capture waits for the source's first position.
    property int positionTimeout: 30000
    // The last capture ended with no position from the source.
    property bool positionMissing: false
    // The capture page was opened from the card's focus.
    property bool _focusOnReturn: false

    readonly property alias geoposition: geoposition
    readonly property alias positionSourceConnection: positionSourceConnection
    readonly property alias previewMap: previewMap
    readonly property alias calculateButtonLoader: calculateButtonLoader
    readonly property bool hasMapTypes: previewMap.supportedMapTypes.length > 0
    readonly property bool hasThreshold: isFinite(accuracyThreshold) && accuracyThreshold > 0
    readonly property color headerTextColor: "white"

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    flat: true
    // The card takes the box's width; the box's width comes from its parent.
    implicitWidth: 0

    // An accuracy meets the question's threshold when there is none, when
    // the accuracy is unknown, or when it is at most the threshold.
    function withinThreshold(accuracy) {
        return !hasThreshold || !isFinite(accuracy) || accuracy <= accuracyThreshold;
    }

    function showPreviewZoom() {
        previewMap.zoomLevel = previewZoomLevel;
    }

    function updatePosition(position) {
        positionMissing = false;
        noPositionTimer.stop();
        // A position handed to every client while this control captures
        // nothing never replaces a location the user placed by hand.
        if (!positionSourceConnection.active && changeReason === 1 && geoposition.isValid) {
            return;
        }
        var accurate = withinThreshold(position.horizontalAccuracyValid ? position.horizontalAccuracy : NaN);
        if (geoposition.averaging) {
            if (accurate) {
                geoposition.averagePosition(position);
            }
            averageTotalCount++;
        } else {
            if (accurate) {
                positionSourceConnection.release();
            }
            geoposition.fromPosition(position);
        }
        showPreviewZoom();
        changeReason = 4;
    }

    // A question without a location stores no value, so a required geopoint
    // stays unanswered.
    function updateValue() {
        if (formData && binding) {
            formData.setValue(binding, geoposition.isValid ? geoposition.toObject() : undefined);
        }
        if (previewMap.zoomLevel < previewZoomLevel) {
            showPreviewZoom();
        }
    }

    function setValue(value, reason) {
        var coordinate;
        if (typeof value === "string") {
            coordinate = XFormJS.parseCoordinate(value);
            if (!coordinate.isValid) {
                console.warn("Geopoint value not readable as a coordinate");
                return;
            }
        }
        changeReason = reason ? reason : 2;
        positionSourceConnection.release();
        if (coordinate) {
            geoposition.fromObject(coordinate);
            showPreviewZoom();
        } else if (value !== null && typeof value === "object") {
            geoposition.fromObject(value);
            showPreviewZoom();
        } else {
            geoposition.clear();
        }
    }

    function positionClicked() {
        if (positionSourceConnection.active) {
            positionSourceConnection.release();
            geoposition.averageEnd();
        } else {
            geoposition.averageClear();
            activatePositionSource();
        }
    }

    function activatePositionSource() {
        positionMissing = false;
        positionSourceConnection.activate();
        if (positionSourceConnection.active)
            noPositionTimer.restart();
    }

    // The source answered nothing: the capture ends, and says so.
    function positionTimedOut() {
        if (!positionSourceConnection.active)
            return;
        console.warn("No position within", positionTimeout, "ms");
        positionSourceConnection.release();
        if (geoposition.averaging)
            geoposition.averageEnd();
        positionMissing = true;
    }

    function positionHeld() {
        if (!(geoposition.averaging && positionSourceConnection.active)) {
            averageTotalCount = 0;
            averageSeconds = 0;
            geoposition.averageBegin();
        }
        activatePositionSource();
    }

    function openCapturePage() {
        _focusOnReturn = card.activeFocus;
        positionSourceConnection.release();
        Qt.inputMethod.hide();
        xform.popoverStackView.push({
            "item": capturePageComponent,
            "properties": {
                "editLatitude": geoposition.isValid ? geoposition.latitude : NaN,
                "editLongitude": geoposition.isValid ? geoposition.longitude : NaN,
                "editAltitude": geoposition.altitude,
                "editHorizontalAccuracy": geoposition.horizontalAccuracy,
                "editVerticalAccuracy": geoposition.verticalAccuracy,
                "formElement": formElement,
                "showAltitude": supportsZ,
                "mapSettings": mapSettings,
                "positionSourceManager": positionSourceConnection.positionSourceManager,
                "mapPlugin": previewMap.plugin,
                "startZoomLevel": previewMap.zoomLevel
            }
        });
    }

    // The page opened from the keyboard gives it back to the card.
    function captureClosed() {
        if (_focusOnReturn) {
            _focusOnReturn = false;
            card.forceActiveFocus();
        }
    }

    function captureAccepted(page) {
        var edited = {
            "altitude": page.editAltitude,
            "horizontalAccuracy": page.editHorizontalAccuracy,
            "latitude": page.editLatitude,
            "longitude": page.editLongitude,
            "verticalAccuracy": page.editVerticalAccuracy
        };
        console.log("edited coordinate: (" + Object.keys(edited).join(", ") + ")");
        geoposition.fromObject(edited);
        previewMap.zoomLevel = page.map.zoomLevel;
        changeReason = 1;
    }

    function recalculate() {
        if (positionSourceConnection.active) {
            positionSourceConnection.release();
        }
        setValue(String(calculatedValue), 3);
    }

    onCalculatedValueChanged: {
        if (changeReason !== 1) {
            setValue(String(calculatedValue), 3);
            calculateButtonLoader.active = true;
        }
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    Component.onCompleted: {
        previewMap.zoomLevel = geoposition.isValid ? previewZoomLevel : 0;
        if (mapSettings) {
            mapSettings.selectMapType(previewMap);
        }
        if (autoActivatePositionSource) {
            activatePositionSource();
        }
    }

    XFormGeoposition {
        id: geoposition

        wkid: positionSourceConnection.wkid

        onChanged: control.updateValue()
    }

    XFormPositionSourceConnection {
        id: positionSourceConnection

        positionSourceManager: xform.positionSourceManager

        onNewPosition: control.updatePosition(position)
    }

    Timer {
        id: noPositionTimer

        objectName: "noPositionTimer"
        interval: control.positionTimeout

        onTriggered: control.positionTimedOut()
    }

    Timer {
        objectName: "averageTimer"
        interval: 1000
        repeat: true
        running: positionSourceConnection.active && geoposition.averaging

        onTriggered: control.averageSeconds++
    }

    Component {
        id: capturePageComponent

        XFormGeopointCapture {
            onAccepted: control.captureAccepted(this)
            Component.onDestruction: control.captureClosed()
        }
    }

    Rectangle {
        id: card

        objectName: "card"
        width: parent.width
        height: (control.hasMapTypes ? 100 : 50) * Velkit.displayScaleFactor + coordsHeader.height
        color: "lightgrey"
        activeFocusOnTab: !control.readOnly
        border {
            width: 1
            color: "#40000000"
        }

        Keys.onSpacePressed: control.openCapturePage()
        Keys.onReturnPressed: control.openCapturePage()
        Keys.onEnterPressed: control.openCapturePage()

        Rectangle {
            id: coordsHeader

            objectName: "coordsHeader"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            height: coordsRow.height + 10
            color: geoposition.isValid && control.isAccurate ? "#80000000" : "red"

            Row {
                id: coordsRow

                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    margins: 5
                }
                layoutDirection: xform.languageDirection
                spacing: 5

                Column {
                    width: parent.width - buttons.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Flow {
                        width: parent.width
                        visible: geoposition.isValid
                        spacing: 5 * Velkit.displayScaleFactor
                        layoutDirection: xform.languageDirection

                        XFormText {
                            objectName: "latitudeText"
                            text: XFormJS.formatLatitude(geoposition.latitude, control.coordsFormat)
                            color: control.headerTextColor
                            font.bold: true
                        }

                        XFormText {
                            objectName: "longitudeText"
                            text: XFormJS.formatLongitude(geoposition.longitude, control.coordsFormat)
                            color: control.headerTextColor
                            font.bold: true
                        }

                        XFormText {
                            objectName: "accuracyText"
                            visible: geoposition.horizontalAccuracyValid
                            text: qsTr("± %1 m").arg(geoposition.horizontalAccuracy)
                            color: control.headerTextColor
                            font.bold: true
                        }

                        Row {
                            objectName: "altitudeGroup"
                            visible: control.supportsZ && geoposition.altitudeValid
                            spacing: 3 * Velkit.displayScaleFactor

                            XFormText {
                                text: qsTr("Alt")
                                color: control.headerTextColor
                            }

                            XFormText {
                                objectName: "altitudeText"
                                text: geoposition.altitude.toFixed(1) + qsTr("m")
                                color: control.headerTextColor
                                font.bold: true
                            }

                            XFormText {
                                visible: geoposition.verticalAccuracyValid
                                text: qsTr("± %1 m").arg(geoposition.verticalAccuracy)
                                color: control.headerTextColor
                                font.bold: true
                            }
                        }
                    }

                    XFormText {
                        objectName: "averageText"
                        width: parent.width
                        visible: (positionSourceConnection.active && geoposition.averaging)
                                 || geoposition.averageCount > 0
                        text: qsTr("Averaged %1 of %2 positions (%3 seconds)")
                              .arg(geoposition.averageCount).arg(control.averageTotalCount).arg(control.averageSeconds)
                        color: control.headerTextColor
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    XFormText {
                        objectName: "thresholdText"
                        width: parent.width
                        visible: !control.isAccurate
                        text: qsTr("Coordinates are not within the accuracy threshold of %1 m").arg(control.accuracyThreshold)
                        color: control.headerTextColor
                        font.bold: true
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    XFormText {
                        objectName: "noLocationText"
                        width: parent.width
                        visible: !geoposition.isValid
                        text: qsTr("No Location")
                        color: control.headerTextColor
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    XFormText {
                        objectName: "noSourceText"
                        width: parent.width
                        visible: !control.readOnly && !geoposition.isValid
                                 && (!positionSourceConnection.valid || control.positionMissing)
                        text: !positionSourceConnection.valid
                              ? qsTr("No position source on this device: press below to type the coordinates.")
                              : qsTr("No position came from the position source: press below to type the coordinates, or try again.")
                        color: control.headerTextColor
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    XFormText {
                        objectName: "errorText"
                        width: parent.width
                        visible: text > ""
                        text: positionSourceConnection.positionSourceManager
                              ? positionSourceConnection.positionSourceManager.errorString || "" : ""
                        color: control.headerTextColor
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }
                }

                Row {
                    id: buttons

                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5

                    Rectangle {
                        objectName: "positionButton"
                        width: 30 * Velkit.displayScaleFactor
                        height: width
                        radius: 5
                        color: "#80FFFFFF"
                        visible: positionSourceConnection.valid && (!control.readOnly || !geoposition.isValid)

                        XFormImageButton {
                            objectName: "positionImageButton"
                            anchors.fill: parent
                            source: positionSourceConnection.active ? "../images/position-on.png"
                                                                    : "../images/position-off.png"
                            color: control.headerTextColor

                            onClicked: control.positionClicked()
                            onPressAndHold: control.positionHeld()
                        }

                        BusyIndicator {
                            anchors.fill: parent
                            running: positionSourceConnection.active
                            visible: running
                        }
                    }

                    Loader {
                        id: calculateButtonLoader

                        objectName: "calculateButtonLoader"
                        width: 30 * Velkit.displayScaleFactor
                        height: width
                        active: false
                        visible: active && (control.changeReason === 1 || control.changeReason === 4)

                        sourceComponent: Rectangle {
                            objectName: "calculateButton"
                            radius: 5
                            color: "#80FFFFFF"

                            XFormImageButton {
                                anchors {
                                    fill: parent
                                    margins: 2 * Velkit.displayScaleFactor
                                }
                                source: "../images/refresh_update.png"
                                color: control.headerTextColor

                                onClicked: control.recalculate()
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: previewArea

            anchors {
                left: parent.left
                right: parent.right
                top: coordsHeader.bottom
                bottom: parent.bottom
                margins: 1
            }

            Map {
                id: previewMap

                objectName: "previewMap"
                // No height until the plugin offers a map type: a map of
                // no type would ask for tiles that no source has, again and
                // again.
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                }
                height: control.hasMapTypes ? parent.height : 0
                visible: control.hasMapTypes
                gesture.enabled: false
                center: QtPositioning.coordinate(geoposition.latitude, geoposition.longitude)
                plugin: XFormMapPlugin {
                    mapSettings: control.mapSettings
                }

                onActiveMapTypeChanged: {
                    minimumZoomLevel = -1;
                    maximumZoomLevel = 9999;
                }

                onCopyrightLinkActivated: MapLinks.openWebLink(link)

                XFormMapMarker {
                    id: mapMarker

                    objectName: "mapMarker"
                    coordinate: previewMap.center
                    visible: geoposition.isValid
                }

                MapCircle {
                    objectName: "accuracyCircle"
                    center: mapMarker.coordinate
                    radius: geoposition.horizontalAccuracy
                    visible: control.showAccuracy && geoposition.horizontalAccuracyValid
                             && geoposition.horizontalAccuracy > 0
                    color: control.isAccurate ? control.accurateFillColor : control.inaccurateFillColor
                    border {
                        width: 1
                        color: control.isAccurate ? control.accurateBorderColor : control.inaccurateBorderColor
                    }
                }
            }

            XFormText {
                objectName: "notAvailableText"
                anchors {
                    fill: parent
                    margins: 10 * Velkit.displayScaleFactor
                }
                visible: geoposition.isValid && !control.hasMapTypes
                text: control.isOnline ? qsTr("Map preview not available")
                                       : qsTr("Offline map preview not available")
                color: "red"
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            Rectangle {
                objectName: "pressVeil"
                anchors.fill: parent
                visible: !geoposition.isValid && !control.readOnly
                color: "#A0FFFFFF"

                XFormText {
                    objectName: "pressText"
                    anchors {
                        fill: parent
                        margins: 10
                    }
                    text: control.hasMapTypes ? qsTr("Press to capture location using a map")
                                              : qsTr("Press to type the coordinates")
                    color: "red"
                    font {
                        bold: true
                        pointSize: 15
                    }
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            MouseArea {
                objectName: "pressArea"
                anchors.fill: parent
                enabled: !control.readOnly

                onClicked: control.openCapturePage()
                onWheel: wheel.accepted = true
            }
        }

        // The ring, over the header and the map that cover the card's own
        // border.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            visible: card.activeFocus
            color: "transparent"
            border {
                width: 3 * Velkit.displayScaleFactor
                color: "#0079C1"
            }
        }
    }
}
