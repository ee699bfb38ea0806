import QtQuick 2.5

import "../Controls"

// The busy indicator in the title bar's colour.
ColorBusyIndicator {
    backgroundColor: app.titleBarBackgroundColor
}
