import QtQuick 2.15

import Terrix.Velkit 1.0

// A freehand drawing surface over an optional background picture, saved as
// a picture file. Strokes are lists of points; new segments are drawn onto
// what is already painted, and everything is painted again only after a
// clear, a load or a resize, so a long drawing costs no more per point than
// a short one.
Rectangle {
    id: sketch

    property color penColor: "black"
    property int penWidth: 1
    // The background picture's URL; undefined when there is none.
    property var imageUrl
    // The strokes, each a list of {x, y} in canvas coordinates; null while
    // nothing was drawn.
    property var strokes: null
    readonly property bool isNull: !Array.isArray(strokes) && !(imageUrl && String(imageUrl) > "")
    readonly property alias canvas: canvas

    color: "white"

    function clear() {
        if (imageUrl !== undefined) {
            canvas.unloadBackground();
            imageUrl = undefined;
        }
        strokes = null;
        canvas.repaintAll();
    }

    // A background from a local file, read afresh even when the file was
    // loaded before and has changed since.
    function load(path) {
        imageUrl = Velkit.resolvedPathUrl(path);
        console.log("Loading canvas image:", imageUrl, canvas.backgroundLoaded);
        canvas.loadBackground(imageUrl);
    }

    // A background from a URL; the strokes stay.
    function loadUrl(url) {
        console.log("Loading canvas url:", url, canvas.backgroundLoaded);
        imageUrl = url;
        canvas.loadBackground(url);
    }

    // Writes the canvas to the file (format by extension); whether it was
    // written. Strokes are painted on the next frame, so what is not painted
    // yet is painted first: a save right after the last stroke keeps it. A
    // background still being read would be missing from the file, so
    // nothing is written until it is there (one that could not be read is
    // left out).
    function save(path) {
        console.log("Saving canvas:", path);
        if (canvas.backgroundKey > "" && canvas.isImageLoading(canvas.backgroundKey)) {
            console.error("Canvas background not read yet:", imageUrl);
            return false;
        }
        var saved = canvas.paintPending() && canvas.save(path);
        console.log("Canvas saved:", saved);
        return saved;
    }

    function beginStroke(x, y) {
        if (!Array.isArray(strokes)) {
            strokes = [];
        }
        strokes.push([{ "x": x, "y": y }]);
        canvas.requestPaint();
    }

    function addVertex(x, y) {
        if (!Array.isArray(strokes) || strokes.length === 0) {
            return;
        }
        strokes[strokes.length - 1].push({ "x": x, "y": y });
        canvas.requestPaint();
    }

    Canvas {
        id: canvas

        // The URL the background was loaded under: the file's URL with a
        // load count, so Qt's image cache never hands back an older read.
        property string backgroundKey: ""
        property int loads: 0
        property bool backgroundLoaded: false
        // Everything is painted on the next paint, not only new segments.
        property bool fullPaint: true
        // How far each stroke is painted: painted[i] is the number of points
        // of stroke i already drawn.
        property var painted: []

        anchors.fill: parent
        renderTarget: Canvas.Image

        function repaintAll() {
            fullPaint = true;
            requestPaint();
        }

        function loadBackground(url) {
            unloadBackground();
            loads++;
            var text = String(url);
            backgroundKey = text + (text.indexOf("?") >= 0 ? "&" : "?") + "load=" + loads;
            loadImage(backgroundKey);
            backgroundLoaded = isImageLoaded(backgroundKey);
            repaintAll();
        }

        function unloadBackground() {
            if (backgroundKey > "") {
                if (isImageLoaded(backgroundKey)) {
                    unloadImage(backgroundKey);
                }
                backgroundKey = "";
            }
            backgroundLoaded = false;
        }

        function drawBackground(ctx) {
            ctx.fillStyle = sketch.color;
            ctx.fillRect(0, 0, width, height);
            if (backgroundKey > "" && isImageLoaded(backgroundKey)) {
                ctx.drawImage(backgroundKey, 0, 0);
            }
        }

        // The segments of the strokes not painted yet: a stroke's first
        // point only moves the pen, so a tap draws nothing and two strokes
        // are never joined.
        function drawStrokes(ctx) {
            var strokes = sketch.strokes;
            if (!Array.isArray(strokes)) {
                painted = [];
                return;
            }
            ctx.strokeStyle = sketch.penColor;
            ctx.lineWidth = sketch.penWidth * Velkit.displayScaleFactor;
            ctx.lineCap = "round";
            ctx.lineJoin = "round";
            ctx.beginPath();
            for (var i = 0; i < strokes.length; i++) {
                var points = strokes[i];
                var from = Math.max(0, (painted[i] || 0) - 1);
                if (points.length - from < 2) {
                    continue;
                }
                ctx.moveTo(points[from].x, points[from].y);
                for (var j = from + 1; j < points.length; j++) {
                    ctx.lineTo(points[j].x, points[j].y);
                }
            }
            ctx.stroke();
            painted = strokes.map(function (points) {
                return points.length;
            });
        }

        // Paints what was asked for and not painted yet; false while the
        // canvas has no window to paint in.
        function paintPending() {
            var ctx = getContext("2d");
            if (!ctx) {
                return false;
            }
            if (fullPaint) {
                fullPaint = false;
                painted = [];
                drawBackground(ctx);
            }
            drawStrokes(ctx);
            return true;
        }

        onPaint: paintPending()

        onImageLoaded: {
            console.log("onImageLoaded:", sketch.imageUrl);
            backgroundLoaded = backgroundKey > "" && isImageLoaded(backgroundKey);
            repaintAll();
        }

        onWidthChanged: repaintAll()
        onHeightChanged: repaintAll()

        Component.onDestruction: {
            console.log("Destroying sketch canvas");
            unloadBackground();
        }

        MouseArea {
            anchors.fill: parent
            preventStealing: true

            onPressed: sketch.beginStroke(mouse.x, mouse.y)
            onPositionChanged: sketch.addVertex(mouse.x, mouse.y)
            onPressAndHold: {
            }
            onWheel: {
            }
        }
    }
}
