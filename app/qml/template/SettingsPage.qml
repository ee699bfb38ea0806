import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

// How surveys are displayed, where offline maps are looked for, maintenance
// of the local survey data, and diagnostics, as tabs. Every tab commits its
// edits when the page is popped; the tabs ask their questions in the page's
// confirmPanel.
Page {
    id: page

    // The stack view that holds this page.
    readonly property var stackView: Stack.view

    // Pushed on the stack that holds this page, so nothing is committed.
    function showMapsPage() {
        page.stackView.push(mapLibraryPage);
    }

    function showSignInOrMapsPage() {
        portal.signInAction(qsTr("Please sign in to manage the maps library"), showMapsPage);
    }

    title: qsTr("Settings")
    contentMargins: 0

    // Escape leaves the page, as the back button does.
    Keys.onEscapePressed: page.closePage()

    contentItem: ColumnLayout {
        spacing: 15 * Velkit.displayScaleFactor

        AppTabView {
            id: settingsTab

            objectName: "settingsTab"
            Layout.fillWidth: true
            Layout.fillHeight: true
            tabPosition: Qt.BottomEdge
            frameVisible: false

            SettingsTabText {
            }

            SettingsTabAdvanced {
            }
        }
    }

    actionButton {
        visible: true
        menu: Menu {
            MenuItem {
                text: qsTr("Map Library")
                iconSource: "images/maps-folder.png"

                // The library is reachable offline; online it needs a user.
                onTriggered: {
                    if (Velkit.network.isOnline)
                        page.showSignInOrMapsPage();
                    else
                        page.showMapsPage();
                }
            }
        }
    }

    Component.onCompleted: {
        if (Qt.platform.os !== "ios")
            settingsTab.insertTab(1, qsTr("Map"), mapTab);
        settingsTab.addTab(qsTr("Diagnostics"), diagnosticsTab);
    }

    Component {
        id: mapTab

        SettingsTabMap {
        }
    }

    Component {
        id: diagnosticsTab

        SettingsTabDiagnostics {
        }
    }

    Component {
        id: mapLibraryPage

        MapLibraryPage {
        }
    }

    ConfirmPanel {
        id: confirmPanel

        objectName: "confirmPanel"
    }
}
