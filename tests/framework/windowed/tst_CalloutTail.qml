import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit.Controls 1.0

Item {
    id: root

    width: 320
    height: 320

    // The callout's parent sits away from the window's corner: the tail is
    // drawn in the parent's coordinates wherever the parent is.
    Rectangle {
        id: background

        x: 30
        y: 30
        width: 250
        height: 250
        color: "blue"
    }

    Component {
        id: calloutComponent

        CalloutRectangle {
            x: 100
            y: 100
            width: 100
            height: 60
            tailWidth: 20
        }
    }

    TestCase {
        name: "CalloutTail"
        when: windowShown

        // The background once the callout's canvas has painted what it was
        // last asked to (called before the event loop runs on, so the paint
        // cannot have passed already).
        function grab(callout) {
            var canvas = Array.prototype.filter.call(callout.children, function (child) {
                return typeof child.requestPaint === "function";
            })[0];
            var painted = createTemporaryQmlObject("import QtTest 1.1; SignalSpy { signalName: 'painted' }", root);
            painted.target = canvas;
            painted.wait(5000);
            return grabImage(background);
        }

        function isWhite(image, x, y) {
            return image.red(x, y) > 240 && image.green(x, y) > 240 && image.blue(x, y) > 240;
        }

        function isBlue(image, x, y) {
            return image.red(x, y) < 40 && image.green(x, y) < 40 && image.blue(x, y) > 200;
        }

        // Darkgrey, possibly blended into the white fill by antialiasing.
        function isGrey(image, x, y) {
            var r = image.red(x, y), g = image.green(x, y), b = image.blue(x, y);
            return r < 235 && Math.max(r, g, b) - Math.min(r, g, b) < 30;
        }

        // Some pixel of the row between x0 and x1 is grey: the outline.
        function greyBetween(image, x0, x1, y) {
            for (var x = Math.floor(x0); x <= Math.ceil(x1); x++) {
                if (isGrey(image, x, y))
                    return true;
            }
            return false;
        }

        function pixel(image, x, y) {
            return "(" + x + ", " + y + "): " + image.red(x, y) + "," + image.green(x, y) + "," + image.blue(x, y);
        }

        // Origin 50 above the middle of the top side: the base runs from
        // originX - 20 to originX + 20 one pixel inside the top border, the
        // slanted sides are outlined and the base is not.
        function test_tailAboveTheTop() {
            var callout = createTemporaryObject(calloutComponent, background, { originX: 150, originY: 50 });
            var image = grab(callout);
            verify(isWhite(image, 150, 80), pixel(image, 150, 80));
            // Beyond the reach of the shadow.
            verify(isBlue(image, 120, 85), pixel(image, 120, 85));
            verify(isBlue(image, 180, 85), pixel(image, 180, 85));
            // At y = 75 the sides are about 10 pixels from the middle.
            verify(greyBetween(image, 137, 143, 75), "left side");
            verify(greyBetween(image, 157, 163, 75), "right side");
            // The border under the base is covered; beside it, it shows.
            verify(isWhite(image, 150, 100), pixel(image, 150, 100));
            verify(isWhite(image, 135, 100), pixel(image, 135, 100));
            verify(isGrey(image, 115, 100), pixel(image, 115, 100));
            verify(isGrey(image, 185, 100), pixel(image, 185, 100));
        }

        // Origin above and left of the box: the base starts just inside the
        // rounded corner, at x + 6, and ends at x + 46.
        function test_tailFromTheLeftOnTheTop() {
            var callout = createTemporaryObject(calloutComponent, background, { originX: 40, originY: 50 });
            var image = grab(callout);
            verify(isWhite(image, 110, 100), pixel(image, 110, 100));
            verify(isWhite(image, 140, 100), pixel(image, 140, 100));
            verify(isGrey(image, 155, 100), pixel(image, 155, 100));
            verify(isWhite(image, 65, 65), pixel(image, 65, 65));
        }

        // Origin inside the box: the tail lies on the right side, its base
        // from originY - 20 to originY + 20, its sides drawn over the box.
        function test_originInsideUsesTheRightSide() {
            var callout = createTemporaryObject(calloutComponent, background, { originX: 120, originY: 130 });
            var image = grab(callout);
            // The upper side runs from (199, 110) to (120, 130).
            verify(greyBetween(image, 158, 162, 120), "upper side");
            verify(isWhite(image, 160, 130), pixel(image, 160, 130));
        }

        // Moving the origin redraws at once, the old tail gone.
        function test_movingTheOriginRedraws() {
            var callout = createTemporaryObject(calloutComponent, background, { originX: 150, originY: 50 });
            var image = grab(callout);
            verify(isWhite(image, 150, 80), pixel(image, 150, 80));
            callout.originY = 220;
            image = grab(callout);
            verify(isBlue(image, 150, 80), pixel(image, 150, 80));
            verify(isWhite(image, 150, 190), pixel(image, 150, 190));
        }
    }
}
