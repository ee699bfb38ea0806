import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0
// Has Chromium trust the certificates of SSL_CERT_FILE (the portal
// stand-in's) before the sign-in dialog's first page.
import Terrix.Velkit.WebView 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// A tool window as a host declares it, for the window tests. Once started it
// writes what start-up did as lines "<key> <value>", then carries out the
// action named by TF_ACTION and writes again; the test reads the lines and
// the host's exit. Sign-in events are written as "event ..." lines; with
// TF_SIGN_OUT_TRIGGER the window signs out once that file exists, and
// "sign-in-with-dialog" fills the stand-in's sign-in page in the dialog's
// real web view as a user would.
AppToolWindow {
    id: window

    title: "Road Tool"
    toolId: Velkit.environment.value("TF_TOOL_ID")
    toolShortName: "Road"
    appRequired: Velkit.environment.value("TF_APP_REQUIRED") !== "false"
    useAppFileDialog: Velkit.environment.value("TF_FILE_DIALOG") === "true"
    visible: true

    Text {
        objectName: "hostContent"
        text: "the host's tool area"
    }

    function find(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        var lists = [item.children || [], item.resources || [], item.data || []];
        for (var l = 0; l < lists.length; ++l) {
            for (var i = 0; i < lists[l].length; ++i) {
                var found = find(lists[l][i], name);
                if (found)
                    return found;
            }
        }
        return null;
    }

    function part(name) {
        return find(window.contentItem.parent, name);
    }

    function report(stage) {
        var message = part("invalidFolderMessage");
        host.write(stage + " appPath " + window.appInfo.path);
        host.write(stage + " appValid " + window.appInfo.isValid);
        host.write(stage + " appFolder " + window.appFolder.path);
        host.write(stage + " appsDialog " + part("appsDialog").visible);
        var fileDialog = part("appFileDialog");
        host.write(stage + " fileDialog " + fileDialog.visible + " " + fileDialog.title);
        host.write(stage + " message " + message.visible + " " + message.text + " | " + message.informativeText);
        host.write(stage + " sideBar " + window.toolSideBar.visible);
        host.write(stage + " summary " + part("appSummary").visible);
        host.write(stage + " statusBar " + window.statusBar.visible);
        host.write(stage + " toolArea " + (part("toolArea") === part("hostContent").parent));
        host.write(stage + " mirror " + window.mirror);
        host.write(stage + " done");
    }

    function act(action) {
        switch (action) {
        case "reject-apps-dialog":
            part("appsDialog").reject();
            break;
        case "accept-message":
            part("invalidFolderMessage").click(StandardButton.Ok);
            break;
        case "close-message":
            part("invalidFolderMessage").reject();
            break;
        case "hide-side-bar":
            window.toolSideBar.hide();
            break;
        case "clear-app":
            window.clearActiveApp();
            break;
        case "download-app":
            var app = Qt.createQmlObject("import Terrix.Velkit 1.0; AppInfo {}", window);
            app.itemId = Velkit.environment.value("TF_ITEM_ID");
            app.title = "Portal App";
            host.write("event portalOnly " + !app.isLocal);
            window.downloadApp(app, function () { host.write("event callback"); });
            answerTimer.start();
            break;
        case "sign-in-with-dialog":
            window.portal.signIn();
            dialogTimer.start();
            break;
        }
    }

    onAppWindowInitialized: {
        messageConnection.target = part("messageBox");
        progressConnection.target = part("itemProgress");
        reportTimer.start();
    }
    onSignInDialogChanged: host.write("event dialog " + (signInDialog !== null))

    // The question is answered as TF_ANSWER says; a result message is
    // accepted after it was reported.
    Timer {
        id: answerTimer

        interval: 1
        onTriggered: {
            var box = window.part("messageBox");
            var answer = Velkit.environment.value("TF_ANSWER");
            box.click(answer === "yes" ? StandardButton.Yes : StandardButton.No);
            host.write("event answered " + answer);
        }
    }

    Timer {
        id: acceptTimer

        interval: 1
        onTriggered: {
            host.write("event accepting");
            window.part("messageBox").click(StandardButton.Ok);
        }
    }

    Connections {
        id: messageConnection

        target: null

        // A dialog's visible notifies with visibilityChanged.
        function onVisibilityChanged() {
            var box = window.part("messageBox");
            host.write("event message " + box.visible + " " + box.title + " | " + box.text + " | "
                + box.informativeText);
            if (box.visible && (box.title === "Download Completed" || box.title === "Download Error"))
                acceptTimer.start();
        }
    }

    Connections {
        id: progressConnection

        target: null

        function onVisibleChanged() {
            host.write("event progress " + window.part("itemProgress").visible);
        }
    }

    Connections {
        target: window.portal

        function onSignedInChanged() {
            host.write("event signedIn " + window.portal.signedIn);
        }
    }

    // Fills the dialog's sign-in page once it has loaded.
    Timer {
        id: dialogTimer

        property bool sent: false

        interval: 100
        repeat: true
        onTriggered: {
            var dialog = window.signInDialog;
            var view = dialog ? window.find(dialog.contentItem, "webView") : null;
            if (!view || view.loading || view.title !== "Sign In" || sent)
                return;
            sent = true;
            stop();
            view.runJavaScript("var form = document.forms[0];"
                + "form.username.value = 'surveyor';"
                + "form.password.value = 's3cret pass';"
                + "form.querySelector('button[name=signin]').click();");
        }
    }

    Timer {
        interval: 100
        repeat: true
        running: Velkit.environment.value("TF_SIGN_OUT_TRIGGER") > ""
        onTriggered: {
            if (!Velkit.fileInfo(Velkit.environment.value("TF_SIGN_OUT_TRIGGER")).exists)
                return;
            stop();
            window.portal.signOut();
            host.write("event signOutDone");
        }
    }

    Timer {
        id: reportTimer

        interval: 1
        onTriggered: {
            window.report("start");
            var action = Velkit.environment.value("TF_ACTION");
            if (action > "") {
                window.act(action);
                afterTimer.start();
            }
        }
    }

    // Slides and dialogs settle before the second report.
    Timer {
        id: afterTimer

        interval: 600
        onTriggered: window.report("after")
    }
}
