import QtQuick 2.5
import QtQuick.Controls 1.4
import Terrix.Velkit 1.0

// A scrolling list of offline map packages, one MapPackageRow per element of
// `mapPackages`. The page gives its progress and confirmation panels, which
// every row shares, so one download or deletion runs at a time.
Item {
    id: mapsView

    property var mapPackages: null
    property bool showLibraryIcon: true
    property var portal: app.portal
    property var progressPanel: null
    property var confirmPanel: null
    property color textColor: app.textColor
    property color accentColor: "#88c448"
    readonly property alias listView: listView

    ScrollView {
        anchors.fill: parent

        ListView {
            id: listView

            objectName: "packageList"
            model: mapsView.mapPackages
            spacing: 5 * Velkit.displayScaleFactor
            clip: true

            // The delegate's model object writes through to the list element
            // and tells the row of every change, such as a new thumbnail.
            delegate: MapPackageRow {
                width: listView.width
                info: model
                portal: mapsView.portal
                showLibraryIcon: mapsView.showLibraryIcon
                progressPanel: mapsView.progressPanel
                confirmPanel: mapsView.confirmPanel
                textColor: mapsView.textColor
                accentColor: mapsView.accentColor
            }
        }
    }
}
