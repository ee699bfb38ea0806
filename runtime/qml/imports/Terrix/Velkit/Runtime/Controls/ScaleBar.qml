import QtQuick 2.2
import Terrix.Velkit.Runtime 1.0

// The map's scale as a ratio over a checkered bar whose length is a round
// distance on the ground, labelled at its start, middle and end.
Item {
    id: scaleBar

    property Map map: null

    // Ground metres one pixel of the map covers; a geographic map's degree is
    // measured along the parallel through the map's centre.
    readonly property real metresPerPixel: {
        if (!map || !(map.resolution > 0))
            return 0;
        var reference = map.spatialReference;
        if (reference && reference.coordinateSystemType === Enums.SpatialReferenceTypeGeographic) {
            var e = map.extent;
            var latitude = e ? (e.yMin + e.yMax) / 2 : 0;
            return map.resolution * 111319.49079327357 * Math.cos(latitude * Math.PI / 180);
        }
        return map.resolution;
    }
    // The largest 1, 2 or 5 x 10^n metres that fits the widget's width.
    readonly property real barMetres: metresPerPixel > 0 ? roundDistance(metresPerPixel * width) : 0
    readonly property real barWidth: barMetres > 0 ? barMetres / metresPerPixel : width
    readonly property bool inKilometres: barMetres >= 1000
    // The three rows of text share what the bar leaves of the height.
    readonly property real rowHeight: (height - width * 0.1 - 2) / 3

    signal clicked()
    signal doubleClicked()

    implicitWidth: 100
    implicitHeight: 50
    width: 100
    height: 50

    function roundDistance(metres) {
        if (!(metres > 0) || !isFinite(metres))
            return 0;
        var power = Math.pow(10, Math.floor(Math.log(metres) / Math.LN10));
        // Logarithms are inexact near powers of ten.
        if (power * 10 <= metres)
            power *= 10;
        var steps = [5, 2, 1];
        for (var i = 0; i < steps.length; ++i) {
            if (steps[i] * power <= metres)
                return steps[i] * power;
        }
        return power;
    }

    function distanceLabel(fraction) {
        var value = barMetres * fraction / (inKilometres ? 1000 : 1);
        return String(Number(value.toPrecision(6)));
    }

    Column {
        anchors.fill: parent

        Text {
            width: parent.width
            text: "1:" + (scaleBar.map ? Math.round(scaleBar.map.mapScale).toLocaleString(Qt.locale(), "f", 0) : "")
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: scaleBar.rowHeight
            font.pointSize: 10
            font.bold: true
        }

        Rectangle {
            objectName: "bar"
            width: scaleBar.barWidth
            height: grid.height + 2
            color: "transparent"
            border.color: "black"
            border.width: 1

            Grid {
                id: grid

                x: 1
                y: 1
                columns: 4

                Repeater {
                    model: 8

                    Rectangle {
                        width: (scaleBar.barWidth - 2) / 4
                        height: scaleBar.width * 0.05
                        color: (index % 4 + Math.floor(index / 4)) % 2 === 0 ? "black" : "white"
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: scaleBar.rowHeight

            Text {
                objectName: "startLabel"
                text: scaleBar.distanceLabel(0)
                font.pointSize: 10
                font.bold: true
            }

            Text {
                objectName: "middleLabel"
                x: scaleBar.barWidth / 2 - width / 2
                text: scaleBar.distanceLabel(0.5)
                font.pointSize: 10
                font.bold: true
            }

            Text {
                objectName: "endLabel"
                x: Math.max(scaleBar.barWidth - width, 0)
                text: scaleBar.distanceLabel(1)
                font.pointSize: 10
                font.bold: true
            }
        }

        Text {
            objectName: "unitsLabel"
            width: parent.width
            text: scaleBar.inKilometres ? qsTr("km") : qsTr("m")
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: scaleBar.rowHeight
            font.pointSize: 10
            font.bold: true
        }
    }

    MouseArea {
        anchors.fill: parent

        onClicked: scaleBar.clicked()
        onDoubleClicked: scaleBar.doubleClicked()
    }

    Component.onCompleted: {
        if (!map && parent && parent.objectType === "Map")
            map = parent;
    }
}
