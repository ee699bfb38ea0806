import QtQuick 2.15
import QtLocation 5.15

import Terrix.Velkit 1.0

// A pin on a form map whose tip stands on the marker's coordinate.
MapQuickItem {
    anchorPoint {
        x: pin.width / 2
        y: pin.height
    }

    sourceItem: Image {
        id: pin

        width: 50 * Velkit.displayScaleFactor
        height: width
        source: "../images/stickPin.png"
        fillMode: Image.PreserveAspectFit
    }
}
