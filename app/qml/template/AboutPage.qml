import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// Which application and version runs, its description, the maker's logo and
// the licence; the framework's version and, after a press and hold on it, the
// technical details and the program's folders.
Page {
    id: page

    property bool debug: false

    title: qsTr("About %1").arg(app.info.title)

    // Escape leaves the page, as the back button does.
    Keys.onEscapePressed: page.closePage()

    contentItem: ScrollView {
        id: scrollView

        Column {
            width: scrollView.viewport.width
            spacing: 10 * Velkit.displayScaleFactor

            AboutText {
                objectName: "versionText"
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: 14
                text: qsTr("Version %1").arg(app.info.version)
            }

            AboutText {
                objectName: "descriptionText"
                text: app.info.description
            }

            AboutSeparator {
            }

            Image {
                property string logoName: app.info.propertyValue("companyLogo", "")

                objectName: "logoImage"
                width: parent.width
                height: 50 * Velkit.displayScaleFactor
                fillMode: Image.PreserveAspectFit
                source: logoName > "" ? app.folder.fileUrl(logoName) : ""

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        var url = app.info.propertyValue("companyUrl", "");
                        if (url > "")
                            Qt.openUrlExternally(url);
                    }
                }
            }

            AboutSeparator {
            }

            AboutText {
                horizontalAlignment: Text.AlignHCenter
                font.bold: true
                font.pointSize: 15
                text: qsTr("License Agreement")
            }

            AboutText {
                objectName: "licenseText"
                text: app.info.licenseInfo
            }

            Column {
                id: footer

                objectName: "footer"
                anchors {
                    left: parent.left
                    right: parent.right
                }
                spacing: 5 * Velkit.displayScaleFactor

                AboutSeparator {
                }

                AboutLabelValue {
                    objectName: "velkitVersion"
                    label: qsTr("Velkit version:")
                    value: Velkit.version
                    color: app.textColor

                    onPressAndHold: page.debug = !page.debug
                }

                AboutLabelValue {
                    objectName: "qtVersion"
                    label: qsTr("Qt version:")
                    value: Velkit.qtVersion
                    color: app.textColor
                    visible: page.debug
                }

                AboutLabelValue {
                    objectName: "osVersion"
                    label: qsTr("Operating system version:")
                    value: Velkit.osVersion
                    color: app.textColor
                    visible: page.debug
                }

                AboutLabelValue {
                    objectName: "kernelVersion"
                    label: qsTr("Kernel version:")
                    value: Velkit.kernelVersion
                    color: app.textColor
                    visible: page.debug
                }

                AboutLabelValue {
                    objectName: "sslLibraryVersion"
                    label: qsTr("SSL library version:")
                    value: Velkit.sslLibraryVersion
                    color: app.textColor
                    visible: page.debug
                }

                AboutLabelValue {
                    property var locale: Qt.locale()

                    objectName: "locale"
                    label: qsTr("Locale:")
                    value: "%1 %2".arg(locale.name).arg(locale.nativeLanguageName)
                    color: app.textColor
                    visible: page.debug
                }

                AboutSeparator {
                    objectName: "debugSeparator"
                    visible: page.debug
                }

                AboutLabelValue {
                    objectName: "userHomePath"
                    label: qsTr("User home path:")
                    value: Velkit.userHomePath
                    color: app.textColor
                    visible: page.debug

                    onClicked: Qt.openUrlExternally(Velkit.userHomeFolder.url)
                }

                AboutLabelValue {
                    objectName: "surveysFolder"
                    label: qsTr("Surveys folder:")
                    value: surveysFolder.path
                    color: app.textColor
                    visible: page.debug

                    onClicked: Qt.openUrlExternally(surveysFolder.url)
                }

                AboutLabelValue {
                    objectName: "mapsLibrary"
                    label: qsTr("Maps library:")
                    value: surveysFolder.filePath("Maps")
                    color: app.textColor
                    visible: page.debug

                    onClicked: Qt.openUrlExternally(surveysFolder.fileUrl("Maps"))
                }
            }
        }
    }
}
