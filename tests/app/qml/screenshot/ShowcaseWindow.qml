import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import QtQuick.Window 2.2

import "../../../../app/qml/Controls"
import "../../../../app/qml/template"
import "../support"

// Two pages built from the shell's widgets, side by side: a settings-like
// page with tabs, buttons, switches and badges, and a page asking a question
// in its confirmation panel. The fonts are registered from a fonts folder.
Window {
    id: window

    width: 800
    height: 600
    visible: true
    title: "Tallyform shell widgets"

    AppStandIn {
        id: app
    }

    property var fontManager: fontManagerComponent.createObject(window, {
        "folder.url": Qt.resolvedUrl("../Controls/data/fonts")
    })

    Component {
        id: fontManagerComponent

        FontManager {}
    }

    Row {
        anchors.fill: parent

        StackView {
            width: 400
            height: parent.height
            delegate: PageViewDelegate {}
            initialItem: Page {
                title: "Survey settings"
                actionButton.visible: true
                actionButton.menu: Menu {
                    MenuItem {
                        text: "Reset"
                    }
                }
                contentItem: ColumnLayout {
                    spacing: 8

                    AppTabView {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 60

                        Tab {
                            title: "Text"
                        }
                        Tab {
                            title: "Map"
                        }
                        Tab {
                            title: "Advanced"
                        }
                    }

                    AppText {
                        text: "Shell widgets in " + app.fontFamily
                        font.pointSize: 12
                        color: app.textColor
                    }

                    RowLayout {
                        spacing: 8

                        ConfirmButton {
                            text: "Sign in"
                        }

                        AppButton {
                            text: "Delete"
                            activateDelay: 1500
                            progress: 0.6
                        }

                        CountIndicator {
                            count: 7
                            color: green
                        }

                        CountIndicator {
                            count: 123
                            color: blue
                        }
                    }

                    AppSwitchBox {
                        Layout.fillWidth: true
                        text: "Stay signed in"
                        checked: true
                    }

                    StyledRadioButton {
                        text: "Large images"
                        checked: true
                    }

                    StyledCheckBox {
                        text: "Keep <b>drafts</b>"
                        checked: true
                    }

                    StyledTextField {
                        Layout.fillWidth: true
                        text: "~/Terrix/My Surveys/Maps"
                    }

                    AppBusyIndicator {
                        Layout.alignment: Qt.AlignHCenter
                    }

                    Item {
                        Layout.fillHeight: true
                    }
                }
            }
        }

        StackView {
            width: 400
            height: parent.height
            initialItem: Page {
                title: "Tree census"
                contentItem: ListView {
                    model: 12
                    delegate: AppText {
                        text: "Record " + (index + 1)
                        font.pointSize: 14
                        height: 32
                        color: app.textColor
                    }
                }

                ConfirmPanel {
                    id: confirmPanel
                }

                Component.onCompleted: {
                    confirmPanel.clear();
                    confirmPanel.icon = "../../../../app/qml/template/images/warning.png";
                    confirmPanel.title = "Close survey";
                    confirmPanel.text = "The record has not been sent.";
                    confirmPanel.question = "Save it as a draft?";
                    confirmPanel.button3Text = "Cancel";
                    confirmPanel.show();
                }
            }
        }
    }
}
