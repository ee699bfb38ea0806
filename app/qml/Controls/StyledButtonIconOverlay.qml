import QtQuick 2.5
import QtGraphicalEffects 1.0

// A styled button's icon drawn in its label's colour. In a file of its own so
// that a button without an icon (the start page's) loads no graphical effects.
ColorOverlay {
    objectName: "iconOverlay"
}
