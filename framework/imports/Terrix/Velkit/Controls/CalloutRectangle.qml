import QtQuick 2.2
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

// A rounded box with a soft drop shadow and a triangular tail that points from
// the nearest side of the box to (originX, originY), given in the coordinates
// of the callout's parent. The owner positions and sizes the box; the tail is
// computed and drawn here, on a canvas that covers the parent's area.
Rectangle {
    id: calloutRectangle

    property real originX: 0
    property real originY: 0
    property real tailWidth: 20 * Velkit.displayScaleFactor
    property color tailColor: color
    readonly property alias glow: rectangularGlow

    color: "white"
    radius: 6
    border.color: "darkgrey"
    z: rectangularGlow.z + 1

    onOriginXChanged: canvas.requestPaint()
    onOriginYChanged: canvas.requestPaint()
    onTailWidthChanged: canvas.requestPaint()
    onXChanged: canvas.requestPaint()
    onYChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()
    Component.onCompleted: canvas.requestPaint()

    function diff(p1, p2) {
        return Qt.point(p1.x - p2.x, p1.y - p2.y);
    }

    // The crossing point of the segments pt1-pt2 and lpt1-lpt2, end points
    // included, or null when they do not meet or are parallel.
    function intersect(pt1, pt2, lpt1, lpt2) {
        var r = diff(pt2, pt1);
        var s = diff(lpt1, lpt2);
        var q = diff(pt1, lpt1);
        var d = r.y * s.x - r.x * s.y;
        if (d === 0)
            return null;
        var t = (q.x * s.y - q.y * s.x) / d;
        if (t < 0 || t > 1)
            return null;
        var u = (r.x * q.y - r.y * q.x) / d;
        if (u < 0 || u > 1)
            return null;
        return Qt.point(pt1.x + t * r.x, pt1.y + t * r.y);
    }

    function updateTail() {
        var x = calloutRectangle.x;
        var y = calloutRectangle.y;
        var w = calloutRectangle.width;
        var h = calloutRectangle.height;
        var corner = radius;
        var half = tailWidth;
        var p1 = Qt.point(originX, originY);
        var p2 = Qt.point(x + w / 2, y + h / 2);
        var topLeft = Qt.point(x, y);
        var topRight = Qt.point(x + w, y);
        var bottomRight = Qt.point(x + w, y + h);
        var bottomLeft = Qt.point(x, y + h);

        // The first side in this order that the line from the origin to the
        // centre crosses; an origin inside the box gets the right side.
        var sides = [
            { from: topLeft, to: topRight, horizontal: true, edge: y, shift: 1 },
            { from: bottomLeft, to: bottomRight, horizontal: true, edge: y + h, shift: -1 },
            { from: topLeft, to: bottomLeft, horizontal: false, edge: x, shift: 1 },
            { from: topRight, to: bottomRight, horizontal: false, edge: x + w, shift: -1 }
        ];
        var side = sides[3];
        for (var i = 0; i < sides.length; i++) {
            if (intersect(p1, p2, sides[i].from, sides[i].to) !== null) {
                side = sides[i];
                break;
            }
        }

        internal.x2 = originX;
        internal.y2 = originY;

        // The base is 2 * tailWidth long, centred on the origin's projection
        // or pushed to the near end of the side, and kept out of the rounded
        // corners. It sits one border width inside the box so that the tail's
        // fill covers the border where the two meet.
        var start = side.horizontal ? x : y;
        var length = side.horizontal ? w : h;
        var along = side.horizontal ? originX : originY;
        var baseStart;
        if (along < start)
            baseStart = start + corner;
        else if (along > start + length)
            baseStart = start + length - corner - 2 * half;
        else
            baseStart = along - half;
        var baseEnd = Math.min(start + length - corner, baseStart + 2 * half);
        baseStart = Math.max(start + corner, baseStart);
        var across = side.edge + border.width * side.shift;

        if (side.horizontal) {
            internal.x1 = baseStart;
            internal.x3 = baseEnd;
            internal.y1 = across;
            internal.y3 = across;
        } else {
            internal.y1 = baseStart;
            internal.y3 = baseEnd;
            internal.x1 = across;
            internal.x3 = across;
        }
    }

    QtObject {
        id: internal

        property real x1: 0
        property real y1: 0
        property real x2: 0
        property real y2: 0
        property real x3: 0
        property real y3: 0
    }

    RectangularGlow {
        id: rectangularGlow

        parent: calloutRectangle.parent
        anchors.fill: calloutRectangle
        visible: calloutRectangle.visible
        glowRadius: 6
        spread: 0.3
        color: "#80000000"
        cornerRadius: calloutRectangle.radius + glowRadius
    }

    // Covers the parent's area, so the tail corners, which are in the
    // parent's coordinates, are drawn as they are.
    Canvas {
        id: canvas

        x: -calloutRectangle.x
        y: -calloutRectangle.y
        width: calloutRectangle.parent ? calloutRectangle.parent.width : 0
        height: calloutRectangle.parent ? calloutRectangle.parent.height : 0

        onPaint: {
            calloutRectangle.updateTail();
            var context = getContext("2d");
            context.clearRect(0, 0, width, height);
            context.beginPath();
            context.fillStyle = calloutRectangle.tailColor;
            context.moveTo(internal.x1, internal.y1);
            context.lineTo(internal.x2, internal.y2);
            context.lineTo(internal.x3, internal.y3);
            context.fill();
            // Only the two sides that meet at the origin are outlined; the
            // base lies on the box's side.
            context.strokeStyle = calloutRectangle.border.color;
            context.lineWidth = calloutRectangle.border.width;
            context.stroke();
        }
    }
}
