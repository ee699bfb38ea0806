import QtQuick 2.15
import QtGraphicalEffects 1.0

import Terrix.Velkit.Controls 1.0

// The header button that opens a menu panel, tinted in the form's title text
// colour. Without a panel it does nothing.
ImageButton {
    id: menuButton

    property XFormMenuPanel menuPanel: null

    source: "../images/actions.png"

    ColorOverlay {
        anchors.fill: parent
        source: menuButton.image
        color: xform.style.titleTextColor
    }

    onClicked: {
        if (menuPanel) {
            menuPanel.show();
        }
    }
}
