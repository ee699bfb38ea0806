import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// A tool window as a host declares it, for the window tests. Once started it
// writes what start-up did as lines "<key> <value>", then carries out the
// action named by TF_ACTION and writes again; the test reads the lines and
// the host's exit.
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
        }
    }

    onAppWindowInitialized: reportTimer.start()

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
