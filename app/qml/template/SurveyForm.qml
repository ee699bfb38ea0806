import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../XForms/panels"
import "../XForms/widgets"

// The survey view's form with its title bar, footer, actions menu and
// confirmation panel; built by the view's loader. It saves the record in the
// surveys database as a draft or as complete.
Item {
    id: formItem

    // The SurveyView that shows this form.
    property var view

    readonly property alias xform: xform
    readonly property alias confirmPanel: confirmPanel
    readonly property alias actionsMenu: actionsMenu

    // A form that did not load has no root table to save or print.
    readonly property bool formReady: xform.status === xform.statusReady
    // In a wide window the questions keep a readable width, in the middle.
    property real readableWidth: 800 * Velkit.displayScaleFactor

    anchors.fill: parent

    // Whether the record holds answers that closing the form would lose.
    function hasUnsavedAnswers() {
        return formReady && xform.readyInstance !== "" && !xform.isUnchanged();
    }

    // Writes the record as a draft without asking, and stays open on it;
    // false when the database refused it.
    function keepDraft() {
        return formReady && xform.keepDraft();
    }

    // Asks whether to lose the changes, go on or save a draft; afterwards,
    // when given, runs once the form has closed either way.
    function confirmClose(afterwards) {
        Qt.inputMethod.hide();
        function then(close) {
            return function () {
                if (close() !== false && afterwards)
                    afterwards();
            };
        }
        if (formReady && xform.isUnchanged()) {
            then(xform.closeSurvey)();
            return;
        }
        confirmPanel.clear();
        confirmPanel.icon = "images/close-red.png";
        confirmPanel.title = qsTr("Confirm Close");
        confirmPanel.question = qsTr("What would you like to do?");
        confirmPanel.button1Text = qsTr("<b>Close</b> this survey and <font color=\"#ff0000\"><b>lose changes</b></font>");
        confirmPanel.button2Text = qsTr("<b>Continue</b> this survey");
        confirmPanel.button3Text = formReady ? qsTr("<b>Save</b> this survey in <b>Drafts</b>") : "";
        confirmPanel.verticalLayout = true;
        // Enter keeps the answers, Escape the form: neither loses anything.
        confirmPanel.defaultButton = formReady ? 3 : 2;
        confirmPanel.cancelButton = 2;
        confirmPanel.show(then(xform.closeSurvey), undefined, formReady ? then(xform.saveDraft) : undefined);
    }

    function showNotLoaded() {
        confirmPanel.clear();
        confirmPanel.icon = "images/warning.png";
        confirmPanel.title = qsTr("The survey could not be loaded");
        confirmPanel.text = xform.errorMessage;
        confirmPanel.button1Text = qsTr("Ok");
        confirmPanel.button2Text = "";
        confirmPanel.show();
    }

    Component.onCompleted: view.xform = xform

    Rectangle {
        id: titleBar

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: app.titleBarHeight
        color: xform.style.titleBackgroundColor

        RowLayout {
            anchors {
                fill: parent
                margins: 2
            }

            XFormImageButton {
                objectName: "closeButton"
                Layout.fillHeight: true
                Layout.preferredWidth: titleBar.height - 2
                Layout.preferredHeight: titleBar.height - 2
                source: "images/close.png"
                color: xform.style.titleTextColor
                activeFocusOnTab: true
                focusColor: xform.style.titleTextColor

                onClicked: {
                    forceActiveFocus();
                    formItem.confirmClose();
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: xform.title
                color: xform.style.titleTextColor
                font.family: xform.style.titleFontFamily
                font.pointSize: xform.style.titlePointSize
                fontSizeMode: Text.HorizontalFit
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            XFormImageButton {
                objectName: "actionsButton"
                Layout.fillHeight: true
                Layout.preferredWidth: titleBar.height - 2
                Layout.preferredHeight: titleBar.height - 2
                source: "images/actions.png"
                color: xform.style.titleTextColor
                visible: actionsMenu.items.length > 0
                activeFocusOnTab: true
                focusColor: xform.style.titleTextColor

                onClicked: menuPanel.show()
            }
        }
    }

    SurveyFormView {
        id: xform

        view: formItem.view
        formItem: formItem
        actionsMenu: actionsMenu

        anchors {
            horizontalCenter: parent.horizontalCenter
            top: titleBar.bottom
            bottom: footer.top
        }
        width: Math.min(parent.width, formItem.readableWidth)
    }

    // After the questions, so Tab reaches the footer's buttons once it has
    // gone through the form; drawn under the form, whose panels may cover it.
    Rectangle {
        id: footer

        z: -1
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: app.titleBarHeight
        color: xform.style.titleBackgroundColor

        RowLayout {
            anchors.fill: parent

            XFormImageButton {
                objectName: "printButton"
                Layout.preferredWidth: footer.height
                Layout.preferredHeight: footer.height
                Layout.alignment: Qt.AlignLeft
                source: "images/send.png"
                color: xform.style.titleTextColor
                visible: xform.canPrint
                activeFocusOnTab: true
                focusColor: xform.style.titleTextColor

                onClicked: {
                    forceActiveFocus();
                    xform.printSend();
                }
            }

            Item {
                Layout.fillWidth: true
            }

            XFormImageButton {
                objectName: "okButton"
                Layout.preferredWidth: footer.height
                Layout.preferredHeight: footer.height
                Layout.alignment: Qt.AlignRight
                source: "images/ok_button.png"
                color: xform.style.titleTextColor
                activeFocusOnTab: true
                focusColor: xform.style.titleTextColor

                onClicked: {
                    forceActiveFocus();
                    xform.saveValidate();
                }
            }
        }
    }

    Menu {
        id: actionsMenu

        MenuItem {
            objectName: "favoriteItem"

            property bool hideCheck: true

            checkable: true
            checked: view.newFavorite
            visible: !view.isCurrentFavorite
            text: checked ? qsTr("Clear as favorite answers") : qsTr("Set as favorite answers")
            iconSource: checked ? "images/favorite-off.png" : "images/favorite.png"

            onTriggered: view.newFavorite = !view.newFavorite
        }

        MenuItem {
            objectName: "pasteItem"

            text: qsTr("Paste answers from favorite")
            iconSource: "images/favorite-add.png"
            visible: !view.isCurrentFavorite && !view.newFavorite && !!view.favoriteData
                     && typeof view.favoriteData.data === "object" && view.favoriteData.data !== null

            onTriggered: {
                formItem.forceActiveFocus();
                xform.pasteValues(view.favoriteData.data[xform.schema.schema.name]);
            }
        }
    }

    XFormMenuPanel {
        id: menuPanel

        menu: actionsMenu
        fontFamily: xform.style.menuFontFamily
        backgroundColor: xform.style.titleBackgroundColor
        textColor: xform.style.titleTextColor
    }

    ConfirmPanel {
        id: confirmPanel

        objectName: "confirmPanel"
    }
}
