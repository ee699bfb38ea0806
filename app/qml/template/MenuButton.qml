import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// The action button of a page header. A click opens the page's menu panel,
// found by the id menuPanel where the button is declared; without a menu the
// button ignores clicks. Hidden until the page shows it. Tab reaches it;
// Enter or Space opens the menu as a click does.
ImageButton {
    id: menuButton

    property Menu menu: null

    visible: false
    activeFocusOnTab: !!menu
    source: "images/actions.png"

    onClicked: {
        if (menu)
            menuPanel.show();
    }
}
