import QtQuick 2.15
import QtQuick.Controls 1.4
import QtLocation 5.15
import QtPositioning 5.15

import Terrix.Velkit 1.0

import "../location"
import "../widgets"
import "../model/XFormCoordinates.js" as Coordinates
import "../location/XFormMapLinks.js" as MapLinks

// The control of line ("geotrace") and area ("geoshape") questions: shows
// the question's points as a line or a closed polygon on a small preview map
// fitted to the shape. It captures nothing and writes nothing: the shape
// comes from the value the form hands it.
GroupBox {
    id: control

    property var formData
    property var formElement
    property var binding
    property bool polygon: false
    property var mapPoly
    property QtObject mapSettings: xform.mapSettings
    readonly property bool readOnly: !!binding && binding["@readonly"] === "true()"
    property var calculatedValue
    readonly property bool relevant: parent ? !!parent.relevant : true
    property bool isOnline: Velkit.network.isOnline

    readonly property alias positionSourceConnection: positionSourceConnection
    readonly property alias previewMap: previewMap
    readonly property alias zoomTimer: zoomTimer
    readonly property bool hasMapTypes: previewMap.supportedMapTypes.length > 0

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    flat: true
    // The card takes the box's width; the box's width comes from its parent.
    implicitWidth: 0

    // Shows a value: a text of points "lat lon [alt [accuracy]];...". A text
    // without a usable point, or no value at all, leaves no shape on show: a
    // shape from an earlier value would claim a line or area the question
    // no longer holds.
    function setValue(value) {
        positionSourceConnection.release();
        if (typeof value === "string") {
            var points = Coordinates.parsePoly(value);
            console.log("poly:", points.length, "points");
            mapPoly.path = points.map(function (point) {
                return QtPositioning.coordinate(point.latitude, point.longitude);
            });
        } else if (typeof value !== "object") {
            mapPoly.path = [];
        }
        if (mapPoly.path.length > 0) {
            zoomTimer.restart();
        }
    }

    onCalculatedValueChanged: {
        if (formData && formData.changeBinding !== binding) {
            setValue(String(calculatedValue));
        }
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    Component.onCompleted: {
        if (mapSettings) {
            mapSettings.selectMapType(previewMap);
        }
        mapPoly = (polygon ? mapPolygon : mapPolyline).createObject(previewMap);
        previewMap.addMapItem(mapPoly);
    }

    XFormPositionSourceConnection {
        id: positionSourceConnection

        positionSourceManager: xform.positionSourceManager
    }

    Timer {
        id: zoomTimer

        interval: 100
        repeat: false
        triggeredOnStart: false

        onTriggered: previewMap.fitViewportToMapItems()
    }

    Component {
        id: mapPolyline

        MapPolyline {
            line {
                width: 2
                color: "cyan"
            }
        }
    }

    Component {
        id: mapPolygon

        MapPolygon {
            color: "#40000000"
            border {
                width: 2
                color: "cyan"
            }
        }
    }

    Rectangle {
        id: card

        width: parent.width
        height: (control.hasMapTypes ? 150 : 50) * Velkit.displayScaleFactor + header.height
        color: "lightgrey"
        border {
            width: 1
            color: "#40000000"
        }

        Rectangle {
            id: header

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            height: headerRow.height + 10
            color: "#80000000"

            // The error text fills the row; the position button keeps to its
            // end in the form's direction.
            Item {
                id: headerRow

                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    margins: 5
                }
                height: Math.max(errorText.visible ? errorText.height : 0, positionPlate.visible ? positionPlate.height : 0)
                LayoutMirroring.enabled: xform.languageDirection === Qt.RightToLeft
                LayoutMirroring.childrenInherit: true

                Text {
                    id: errorText

                    objectName: "errorText"
                    anchors {
                        left: parent.left
                        right: positionPlate.left
                        rightMargin: 5
                        verticalCenter: parent.verticalCenter
                    }
                    visible: text > ""
                    text: xform.positionSourceManager ? xform.positionSourceManager.errorString || "" : ""
                    color: "white"
                    font.bold: true
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                Rectangle {
                    id: positionPlate

                    objectName: "positionButton"
                    anchors {
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                    }
                    width: 30 * Velkit.displayScaleFactor
                    height: width
                    radius: 5
                    color: "#80FFFFFF"
                    visible: positionSourceConnection.valid && !control.readOnly

                    XFormImageButton {
                        anchors.fill: parent
                        source: positionSourceConnection.active ? "../images/position-on.png"
                                                                : "../images/position-off.png"
                        color: "white"

                        onClicked: {
                            previewMap.fitViewportToMapItems();
                            if (positionSourceConnection.active) {
                                positionSourceConnection.release();
                            } else {
                                positionSourceConnection.activate();
                            }
                        }
                    }

                    BusyIndicator {
                        anchors.fill: parent
                        running: positionSourceConnection.active
                        visible: running
                    }
                }
            }
        }

        Item {
            id: previewArea

            anchors {
                left: parent.left
                right: parent.right
                top: header.bottom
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
                plugin: XFormMapPlugin {
                    mapSettings: control.mapSettings
                }

                onActiveMapTypeChanged: {
                    minimumZoomLevel = -1;
                    maximumZoomLevel = 9999;
                }

                onCopyrightLinkActivated: MapLinks.openWebLink(link)
            }

            Text {
                objectName: "notAvailableText"
                anchors {
                    fill: parent
                    margins: 10
                }
                visible: !control.hasMapTypes
                text: control.isOnline ? qsTr("Map preview not available") : qsTr("Offline map preview not available")
                color: "red"
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            MouseArea {
                objectName: "pressArea"
                anchors.fill: parent
                enabled: !control.readOnly && control.hasMapTypes

                onClicked: {
                    positionSourceConnection.release();
                    Qt.inputMethod.hide();
                }
                onWheel: wheel.accepted = true
            }
        }
    }
}
