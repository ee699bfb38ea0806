import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Controls.Private 1.0
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

// The form's check box: a square indicator beside its label, in the form's
// select font and language direction; a long label wraps and makes the box
// taller.
CheckBox {
    id: checkBox

    property int horizontalAlignment: Text.AlignLeft

    activeFocusOnPress: true

    style: CheckBoxStyle {
        id: checkStyle

        indicator: Item {
            implicitWidth: 15 * Velkit.displayScaleFactor
            implicitHeight: implicitWidth

            Rectangle {
                anchors {
                    fill: parent
                    bottomMargin: -1
                }
                color: "#44ffffff"
                radius: base.radius
            }

            Rectangle {
                id: base

                anchors.fill: parent
                radius: TextSingleton.implicitHeight * 0.16
                border.color: control.activeFocus ? "#47b" : "#999"
                gradient: Gradient {
                    GradientStop { color: "#eee"; position: 0 }
                    GradientStop { color: control.pressed ? "#eee" : "#fff"; position: 0.1 }
                    GradientStop { color: "#fff"; position: 1 }
                }
            }

            Image {
                objectName: "checkMark"
                anchors {
                    fill: parent
                    margins: base.border.width
                }
                source: "../images/check-black.png"
                fillMode: Image.PreserveAspectFit
                opacity: control.checked ? (control.enabled ? 1 : 0.5) : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 80
                    }
                }
            }
        }

        label: Item {
            implicitWidth: labelText.implicitWidth + 2
            implicitHeight: labelText.implicitHeight
            baselineOffset: labelText.y + labelText.baselineOffset

            Rectangle {
                anchors {
                    fill: labelText
                    margins: -1
                    leftMargin: -3
                    rightMargin: -3
                }
                visible: control.activeFocus
                radius: 3
                color: "#224f9fef"
                border.color: "#47b"
                opacity: 0.6
            }

            Text {
                id: labelText

                objectName: "labelText"
                anchors.fill: parent
                text: control.text
                color: xform.style.selectTextColor
                font {
                    pointSize: xform.style.selectPointSize
                    bold: xform.style.selectBold
                    family: xform.style.selectFontFamily
                }
                renderType: Text.QtRendering
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: xform.languageDirection === Qt.RightToLeft ? Text.AlignRight : Text.AlignLeft
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                elide: Text.ElideRight

                onHorizontalAlignmentChanged: control.horizontalAlignment = horizontalAlignment
                Component.onCompleted: control.horizontalAlignment = horizontalAlignment
            }
        }

        panel: Item {
            implicitWidth: Math.max(backgroundLoader.implicitWidth, row.implicitWidth + padding.left + padding.right)
            implicitHeight: Math.max(backgroundLoader.implicitHeight, labelLoader.implicitHeight + padding.top + padding.bottom)
            baselineOffset: labelLoader.item ? padding.top + labelLoader.item.baselineOffset : 0

            Loader {
                id: backgroundLoader

                anchors.fill: parent
                sourceComponent: background
            }

            RowLayout {
                id: row

                anchors {
                    fill: parent
                    leftMargin: padding.left
                    rightMargin: padding.right
                    topMargin: padding.top
                    bottomMargin: padding.bottom
                }
                spacing: checkStyle.spacing
                layoutDirection: xform.languageDirection

                Loader {
                    objectName: "indicatorLoader"
                    sourceComponent: indicator
                }

                Loader {
                    id: labelLoader

                    objectName: "labelLoader"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    sourceComponent: label
                }
            }
        }
    }
}
