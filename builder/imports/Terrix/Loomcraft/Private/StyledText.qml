import QtQuick 2.5

// A plain text in the builder's set of controls.
Text {
}
