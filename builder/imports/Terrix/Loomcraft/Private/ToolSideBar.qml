import QtQuick 2.3
import QtQuick.Controls 1.2
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0

import "ToolLinks.js" as ToolLinks

// The tool window's side bar: the tool's short name, its information text
// (whose links start other tools of the tools folder or open web pages),
// and a footer with the signed-in user or the sign-in button, the version
// and, for a portal other than the default one, that portal. portal, root,
// toolConfig, toolIconImage, toolShortName, productVersion and toolsPath
// come from the window and its host.
SideBar {
    id: sideBar

    property alias bannerHeight: toolInfoBanner.height
    property alias infoText: toolInfoText.text

    anchors {
        top: parent ? parent.top : undefined
        bottom: parent ? parent.bottom : undefined
    }
    width: 230 * Velkit.displayScaleFactor
    color: toolConfig.backgroundColor

    function openLink(link) {
        var target = ToolLinks.resolve(link, typeof toolsPath === "undefined" ? "" : toolsPath);
        if (target.action === "tool") {
            // Detached: a process object of run() belongs to the script
            // engine, whose next collection would end the tool.
            Loomcraft.runDetached(target.program);
        } else if (target.action === "open") {
            Qt.openUrlExternally(target.url);
        } else {
            console.warn("ToolSideBar: link not followed:", target.reason, link);
        }
    }

    Rectangle {
        id: toolInfoBanner

        objectName: "toolInfoBanner"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: toolIconImage.height + 2 * toolIconImage.anchors.topMargin
        color: toolConfig.bannerColor

        Text {
            objectName: "toolNameText"
            anchors {
                fill: parent
                topMargin: 5
                bottomMargin: 5
                leftMargin: toolIconImage.width / 2
                rightMargin: toolIconImage.width / 2
            }
            text: toolShortName
            color: toolConfig.bannerTextColor
            font {
                pointSize: 22
                bold: false
            }
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 18
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Column {
        id: toolInfoFooter

        objectName: "toolInfoFooter"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            margins: 4
        }
        spacing: 4

        Rectangle {
            width: parent.width
            height: 1
            color: "#a6a8ab"
        }

        Row {
            objectName: "userRow"
            width: parent.width
            spacing: 5
            clip: true
            visible: portal.signedIn

            Image {
                height: 40
                width: height
                fillMode: Image.PreserveAspectFit
                source: portal.userThumbnailUrl
            }

            Text {
                objectName: "userName"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 45
                text: portal.user ? portal.user.fullName || "" : ""
                color: "#4c4c4c"
                font.pointSize: 14
                elide: Text.ElideRight

                MouseArea {
                    objectName: "userNameMouseArea"
                    anchors.fill: parent
                    onPressAndHold: portal.signOut()
                }
            }
        }

        SignInButton {
            objectName: "sideBarSignInButton"
            anchors.horizontalCenter: parent.horizontalCenter
            portal: root.portal
            visible: !portal.signedIn && !portal.busy
        }

        BusyIndicator {
            objectName: "sideBarBusy"
            anchors.horizontalCenter: parent.horizontalCenter
            running: portal.busy
            visible: running
        }

        Rectangle {
            objectName: "secondSeparator"
            width: parent.width
            height: 1
            color: "#a6a8ab"
            visible: portal.signedIn
        }

        Text {
            id: versionText

            objectName: "versionText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: "#4c4c4c"
            font.pointSize: 10
            text: qsTr("Version %1").arg(productVersion)
        }

        Text {
            objectName: "portalLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: "#4c4c4c"
            font.pointSize: 10
            text: qsTr("Portal: <a href=\"%1\">%1</a>").arg(portal.url)
            visible: String(toolConfig.portalUrl) !== String(toolConfig.defaultPortalUrl)
            onLinkActivated: sideBar.openLink(link)
        }
    }

    Item {
        anchors {
            left: parent.left
            right: parent.right
            top: toolInfoBanner.bottom
            bottom: toolInfoFooter.top
            margins: 4
        }

        Flickable {
            id: flickable

            anchors.fill: parent
            clip: true
            flickableDirection: Flickable.VerticalFlick
            contentWidth: toolInfoText.width
            contentHeight: toolInfoText.height

            Text {
                id: toolInfoText

                objectName: "toolInfoText"
                width: flickable.width
                color: "#4c4c4c"
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                textFormat: Text.RichText
                onLinkActivated: sideBar.openLink(link)
            }
        }

        // Clicks in the information area stay there: they do not reach the
        // bar's background, which would hide the bar.
        MouseArea {
            anchors.fill: parent
            z: -1
        }
    }
}
