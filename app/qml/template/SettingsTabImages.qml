import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// A cap on the size of photos, where a survey allows it. The choice is
// committed when the tab's content is destroyed; a stored size that is none
// of the four choices is left as it is.
Tab {
    property int imageSizeSmall: 320
    property int imageSizeMedium: 640
    property int imageSizeLarge: 1280

    title: qsTr("Images")

    Item {
        id: imagesInfo

        Component.onDestruction: {
            if (!imageSizeGroup.current)
                return;
            app.captureResolution = imageSizeGroup.current.value;
            app.settings.setValue("Camera/captureResolution", imageSizeGroup.current.value, 0);
        }

        ExclusiveGroup {
            id: imageSizeGroup
        }

        ColumnLayout {
            anchors {
                fill: parent
                margins: 5 * Velkit.displayScaleFactor
            }

            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: app.textColor
                text: qsTr("The image size setting helps you limit the size of photos submitted with your surveys. This setting will only be used if a survey has been configured to allow the image size specified by the survey to be overriden.")
            }

            GroupBox {
                Layout.fillWidth: true

                Column {
                    anchors {
                        left: parent.left
                        right: parent.right
                    }

                    AppText {
                        color: app.textColor
                        text: qsTr("Image Size")
                    }

                    StyledRadioButton {
                        property int value: 0

                        objectName: "imageSizeSurvey"
                        width: parent.width
                        textColor: app.textColor
                        exclusiveGroup: imageSizeGroup
                        text: qsTr("As specified by the survey")
                        checked: !app.captureResolution
                    }

                    StyledRadioButton {
                        property int value: imageSizeSmall

                        objectName: "imageSizeSmall"
                        width: parent.width
                        textColor: app.textColor
                        exclusiveGroup: imageSizeGroup
                        text: qsTr("Small")
                        checked: app.captureResolution == imageSizeSmall
                    }

                    StyledRadioButton {
                        property int value: imageSizeMedium

                        objectName: "imageSizeMedium"
                        width: parent.width
                        textColor: app.textColor
                        exclusiveGroup: imageSizeGroup
                        text: qsTr("Medium")
                        checked: app.captureResolution == imageSizeMedium
                    }

                    StyledRadioButton {
                        property int value: imageSizeLarge

                        objectName: "imageSizeLarge"
                        width: parent.width
                        textColor: app.textColor
                        exclusiveGroup: imageSizeGroup
                        text: qsTr("Large")
                        checked: app.captureResolution == imageSizeLarge
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }
}
