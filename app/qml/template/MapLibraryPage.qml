import QtQuick 2.5
import QtQuick.Controls 1.4
import Terrix.Velkit 1.0

// The offline map packages (".tpk" files) in the folders of the map library,
// `app.mapLibraryPaths`: folders separated by ";", each trimmed. A library
// file is named after the portal item of its package, which the rows ask
// the portal about.
Page {
    id: page

    property url defaultMapThumbnail: "images/map-thumbnail.png"
    // The portal the library's packages are taken to come from.
    property string publicPortalUrl: portal ? String(portal.owningSystemUrl) : ""
    readonly property alias mapPackages: mapPackages
    readonly property var portal: app.portal

    function findMaps() {
        mapPackages.clear();
        String(app.mapLibraryPaths).split(";").forEach(function (part) {
            var path = part.trim();
            if (!path)
                return;
            var folder = Velkit.fileFolder(path);
            console.log("Searching for maps in:", folder.path);
            folder.fileNames("*.tpk").forEach(function (fileName) {
                addMap(folder, fileName);
            });
        });
    }

    function addMap(mapLibrary, fileName) {
        var fileInfo = mapLibrary.fileInfo(fileName);
        var entry = {
            localUrl: fileInfo.url.toString(),
            thumbnailUrl: defaultMapThumbnail.toString(),
            itemId: fileInfo.baseName,
            name: fileInfo.baseName,
            description: fileInfo.fileName,
            portalUrl: publicPortalUrl,
            storeInLibrary: true,
            mapSource: {}
        };
        mapPackages.append(entry);
        console.log("addMap:", JSON.stringify(entry, undefined, 2));
    }

    title: qsTr("Map Library")

    Component.onCompleted: findMaps()

    ListModel {
        id: mapPackages
    }

    contentItem: MapsView {
        objectName: "mapsView"
        mapPackages: mapPackages
        showLibraryIcon: false
        portal: page.portal
        progressPanel: progressPanel
        confirmPanel: confirmPanel
        textColor: page.textColor
        accentColor: page.accentColor
    }

    actionButton {
        visible: true
        menu: Menu {
            MenuItem {
                objectName: "userMenuItem"
                text: page.portal.signedIn ? qsTr("Sign out %1").arg(page.portal.user && page.portal.user.fullName
                                                                       ? page.portal.user.fullName : "")
                                           : qsTr("Sign in")
                iconSource: page.portal.signedIn ? page.portal.userThumbnailUrl : "images/user.png"
                visible: page.portal.signedIn || Velkit.network.isOnline
                enabled: visible

                onTriggered: {
                    if (page.portal.signedIn)
                        page.portal.signOut();
                    else
                        page.portal.signIn(undefined, true);
                }
            }
        }
    }

    ProgressPanel {
        id: progressPanel

        objectName: "progressPanel"
    }

    ConfirmPanel {
        id: confirmPanel

        objectName: "confirmPanel"
    }
}
