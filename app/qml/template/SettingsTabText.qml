import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../XForms/widgets"
import "../Controls"

// The text scale of surveys, with a live preview in the form's text style.
// The scale is committed when the tab's content is destroyed.
Tab {
    title: qsTr("Text")

    Item {
        Component.onDestruction: {
            // Two decimals: the slider's steps, without the rounding noise of
            // adding 0.05 many times.
            var scale = Math.round(textScaleSlider.value * 100) / 100;
            app.textScaleFactor = scale;
            app.settings.setValue("textScaleFactor", scale, 1);
        }

        ColumnLayout {
            anchors {
                fill: parent
                margins: 5 * Velkit.displayScaleFactor
            }
            spacing: 8 * Velkit.displayScaleFactor

            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: app.textColor
                text: qsTr("The text scale setting allows you to adjust the ways surveys are displayed to best suit your device's display characteristics.")
            }

            AppText {
                objectName: "scaleText"
                Layout.fillWidth: true
                color: app.textColor
                text: qsTr("Scale %1%").arg(textScaleSlider.value * 100)
            }

            Slider {
                id: textScaleSlider

                objectName: "textScaleSlider"
                Layout.fillWidth: true
                minimumValue: 1.0
                maximumValue: 2.0
                stepSize: 0.05
                tickmarksEnabled: true
                updateValueWhileDragging: true
                value: app.textScaleFactor
            }

            RowLayout {
                Layout.fillWidth: true

                AppText {
                    id: refText

                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    color: app.textColor
                    font.pointSize: 15
                    text: "A"
                }

                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    color: app.textColor
                    font.pointSize: refText.font.pointSize * textScaleSlider.maximumValue
                    text: "A"
                }
            }

            ScrollView {
                id: previewScrollView

                Layout.fillWidth: true
                Layout.fillHeight: true
                horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
                verticalScrollBarPolicy: Qt.ScrollBarAsNeeded
                flickableItem.flickableDirection: Flickable.VerticalFlick

                GroupBox {
                    width: previewScrollView.viewport.width
                    height: textPreview.height + textPreview.anchors.margins * 4

                    Column {
                        id: textPreview

                        objectName: "textPreview"
                        anchors {
                            top: parent.top
                            left: parent.left
                            right: parent.right
                            margins: 5 * Velkit.displayScaleFactor
                        }
                        spacing: 8 * Velkit.displayScaleFactor

                        Text {
                            objectName: "groupLabelPreview"
                            width: parent.width
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            text: qsTr("Group Label Text")
                            color: xformStyle.groupLabelColor
                            font.family: xformStyle.groupLabelFontFamily
                            font.bold: xformStyle.groupLabelBold
                            font.pointSize: xformStyle.groupLabelPointSize
                        }

                        Text {
                            objectName: "labelPreview"
                            width: parent.width
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            text: qsTr("Label Text")
                            color: xformStyle.labelColor
                            font.family: xformStyle.labelFontFamily
                            font.bold: xformStyle.labelBold
                            font.pointSize: xformStyle.labelPointSize
                        }

                        Text {
                            objectName: "hintPreview"
                            width: parent.width
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            text: qsTr("Hint Text")
                            color: xformStyle.hintColor
                            font.family: xformStyle.hintFontFamily
                            font.bold: xformStyle.hintBold
                            font.pointSize: xformStyle.hintPointSize
                        }

                        TextField {
                            objectName: "inputPreview"
                            width: parent.width
                            text: qsTr("Input Text")
                            font.family: xformStyle.inputFontFamily
                            font.pointSize: xformStyle.inputPointSize
                            font.bold: xformStyle.inputBold

                            style: TextFieldStyle {
                                textColor: xformStyle.inputTextColor
                                renderType: Text.QtRendering
                            }
                        }

                        XFormStyle {
                            id: xformStyle

                            objectName: "xformStyle"
                            textScaleFactor: textScaleSlider.value
                            fontFamily: app.fontFamily
                        }
                    }
                }
            }
        }
    }
}
