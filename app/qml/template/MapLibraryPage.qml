import QtQuick 2.3
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// The offline map packages (".tpk" files) found in each folder of the map
// library, `app.mapLibraryPaths`: folders separated by ";", each trimmed.
Page {
    id: page

    function findPackages() {
        var packages = [];
        app.mapLibraryPaths.split(";").forEach(function (part) {
            var path = part.trim();
            if (!path)
                return;
            var folder = Velkit.fileFolder(path);
            folder.fileNames("*.tpk").forEach(function (name) {
                packages.push({ name: name.replace(/\.tpk$/i, ""), path: folder.filePath(name) });
            });
        });
        return packages;
    }

    title: qsTr("Map Library")

    contentItem: ColumnLayout {
        ListView {
            id: packageList

            objectName: "packageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            model: page.findPackages()

            delegate: Column {
                width: packageList.width
                spacing: 2 * Velkit.displayScaleFactor

                AppText {
                    width: parent.width
                    text: modelData.name
                    color: app.textColor
                    font.pointSize: 15
                    elide: Text.ElideRight
                }

                AppText {
                    width: parent.width
                    text: modelData.path
                    color: app.textColor
                    font.pointSize: 10
                    elide: Text.ElideMiddle
                }
            }
        }

        AppText {
            objectName: "emptyText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: packageList.count === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            font.pointSize: 16
            text: qsTr("No offline maps in the map library")
        }
    }
}
