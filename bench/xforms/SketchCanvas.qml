import QtQuick 2.15

import "../../app/qml/XForms/media"

// The sketch canvas of the signature and draw questions in a window for its
// benchmark: one long zigzag stroke, and one more vertex at a time.
XFormSketchCanvas {
    id: sketch

    property int vertexCount: 0
    // Frames the canvas has painted.
    property int paints: 0

    width: 800
    height: 600
    penWidth: 3

    Connections {
        target: sketch.canvas

        function onPainted() {
            sketch.paints++;
        }
    }

    function vertex(index) {
        var row = Math.floor(index / 40) % 50;
        return { "x": 10 + (index % 40) * 19 + (row % 2) * 5, "y": 10 + row * 11 };
    }

    // A fresh drawing of count vertices in one stroke.
    function fill(count) {
        clear();
        var first = vertex(0);
        beginStroke(first.x, first.y);
        for (var i = 1; i < count; i++) {
            var next = vertex(i);
            addVertex(next.x, next.y);
        }
        vertexCount = count;
        return count;
    }

    // One more vertex; with full, the next frame paints every vertex again
    // (the way of a canvas without incremental drawing).
    function addOne(full) {
        var next = vertex(vertexCount++);
        addVertex(next.x, next.y);
        if (full) {
            canvas.repaintAll();
        }
        return vertexCount;
    }
}
