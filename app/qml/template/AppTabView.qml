import QtQuick 2.5

import "../Controls"

// The styled tab view in the application's font family.
StyledTabView {
    fontFamily: app.fontFamily
}
