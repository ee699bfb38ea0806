import QtQuick 2.5

import "../Controls"

// The switch with a caption, in the application's font family.
StyledSwitchBox {
    fontFamily: app.fontFamily
}
