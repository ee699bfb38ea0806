import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

// A grid of XFormKey keys that reports their presses. Keys are never taller
// than wide.
GridLayout {
    property real cellWidth: width / columns
    property real cellHeight: Math.min(height / rows, cellWidth)

    signal keyPressed(int key, string text)

    columnSpacing: 5 * Velkit.displayScaleFactor
    rowSpacing: 5 * Velkit.displayScaleFactor
    implicitWidth: 300
    implicitHeight: 300
}
