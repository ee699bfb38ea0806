import QtQuick 2.9
import Terrix.Velkit 1.0

import "../Portal"
import "../Portal/FailureText.js" as FailureText
import "ItemNames.js" as ItemNames

// Brings one survey from the portal onto the device: downloads the item's
// data into the work folder, unpacks it into a staging folder beside the
// surveys, puts that in place of the survey's folder (named after the item
// id), deletes the archive, and writes the portal's item information beside
// the form information. Every step shows in the owner's progress panel.
//
// A download that fails in any step leaves an older copy of the survey whole,
// and a new copy replaces the old one entirely, so no file of the old package
// lingers beside the new form.
Item {
    id: downloadSurvey

    property alias portal: formItem.portal
    property var progressPanel
    property bool succeededPrompt: true
    property bool debug: false

    // The download under way: its archive, and whether its data request is
    // still running (so a failure leaves no partial archive behind).
    property string archivePath
    property bool running: false
    property bool fetchingData: false

    readonly property string kFormInfoFile: "forminfo.json"
    readonly property string kInfoFolder: "vexainfo"

    signal succeeded()
    signal failed(var error)

    function download(itemInfo) {
        progressPanel.open();
        console.log("Download", itemInfo.id, itemInfo.title);
        progressPanel.title = itemInfo.title || "";
        progressPanel.message = qsTr("Downloading");

        if (!ItemNames.isValidItemId(itemInfo.id)) {
            console.error("Item id refused:", JSON.stringify(itemInfo.id));
            fail({ message: qsTr("The portal sent an item id that cannot name a survey folder."),
                   details: String(itemInfo.id) });
            return;
        }

        // The work folder is the program's private one: a folder that could
        // not be made so takes no download.
        if (workFolder.ready === false || !workFolder.makeFolder()) {
            fail({ message: qsTr("No private folder for the download."), details: workFolder.path });
            return;
        }
        running = true;
        fetchingData = true;
        formItem.itemId = itemInfo.id;
        archivePath = workFolder.filePath(itemInfo.id + ".zip");
        formItem.download(archivePath);
    }

    function storeInfo(folder) {
        return formItem.storeInfo(folder);
    }

    function fail(error) {
        running = false;
        if (fetchingData) {
            fetchingData = false;
            var archive = Velkit.fileInfo(archivePath);
            if (archive.exists)
                archive.folder.removeFile(archive.fileName);
        }
        var reason = FailureText.reason(error, portal ? portal.portalUrl : "");
        if (FailureText.isTokenRefused(error) && portal) {
            // Trying the same download again cannot succeed.
            progressPanel.closeError(qsTr("Download failed"),
                                     reason + "\n" + qsTr("The portal no longer accepts your sign-in."), "", false,
                                     function () {
                                         portal.signOut();
                                         portal.signIn(qsTr("Please sign in again to download surveys"), true);
                                     });
        } else {
            progressPanel.closeError(qsTr("Download failed"), reason, "");
        }
        failed(error);
    }

    // A package that cannot be unpacked ends the download as a failure: the
    // archive is removed, and the caller told.
    function failUnpacking(details) {
        running = false;
        var archive = Velkit.fileInfo(archivePath);
        if (archive.exists)
            archive.folder.removeFile(archive.fileName);
        var error = { message: qsTr("The survey package could not be unpacked."), details: details || "" };
        progressPanel.closeError("Error unpacking", error.message, error.details);
        failed(error);
    }

    // Zip archives begin with a local file header, "PK\3\4"; anything else
    // (an error page, a JSON reply) is not unpacked.
    function isZipArchive(path) {
        var file = Velkit.fileInfo(path).folder.file(Velkit.fileInfo(path).fileName);
        if (!file.open(File.OpenModeReadOnly))
            return false;
        var head = new Uint8Array(file.read(4));
        file.close();
        return head.length === 4 && head[0] === 0x50 && head[1] === 0x4b && head[2] === 0x03 && head[3] === 0x04;
    }

    // Unpacks the archive into a hidden staging folder (the surveys folder
    // lists no hidden entries) and moves it in place of the survey's folder.
    // False, with the old copy untouched, when anything was not unpacked.
    function unpack(path, itemId) {
        var staging = "." + itemId + ".download";
        var previous = "." + itemId + ".previous";
        surveysFolder.removeFolder(staging, true);
        surveysFolder.removeFolder(previous, true);

        zipReader.entryErrors = [];
        zipReader.path = path;
        var extracted = zipReader.extractAll(surveysFolder.filePath(staging));
        zipReader.close();
        if (!extracted || zipReader.entryErrors.length > 0) {
            console.error("Error unpacking:", path, JSON.stringify(zipReader.entryErrors));
            surveysFolder.removeFolder(staging, true);
            return { ok: false, details: zipReader.entryErrors.join("\n") };
        }

        var hadCopy = surveysFolder.fileExists(itemId);
        if (hadCopy && !surveysFolder.renameFile(itemId, previous)) {
            surveysFolder.removeFolder(staging, true);
            return { ok: false, details: surveysFolder.filePath(itemId) };
        }
        if (!surveysFolder.renameFile(staging, itemId)) {
            if (hadCopy)
                surveysFolder.renameFile(previous, itemId);
            surveysFolder.removeFolder(staging, true);
            return { ok: false, details: surveysFolder.filePath(itemId) };
        }
        if (hadCopy)
            surveysFolder.removeFolder(previous, true);
        return { ok: true };
    }

    visible: false

    PortalItem {
        id: formItem

        // A token the portal refuses is renewed once before the download
        // fails and offers a new sign-in.
        renewsToken: true

        function storeInfo(folder) {
            var infoFolder;
            if (folder.fileExists(kFormInfoFile)) {
                infoFolder = folder;
            } else if (folder.fileExists(kInfoFolder + "/" + kFormInfoFile)) {
                infoFolder = folder.folder(kInfoFolder);
            } else {
                console.log("fileinfo.json not found:", folder.path);
                return false;
            }

            var formInfo = infoFolder.readJsonFile(kFormInfoFile) || {};
            var name = formInfo.name;
            if (!name || typeof name !== "string") {
                console.log("forminfo.json error:", JSON.stringify(formInfo));
                return false;
            }
            // The name comes from the package: it may not place the file
            // outside the info folder.
            if (!ItemNames.isSafeFileName(name + ".itemInfo")) {
                console.log("forminfo.json error:", JSON.stringify(formInfo));
                return false;
            }
            return infoFolder.writeTextFile(name + ".itemInfo", JSON.stringify(itemInfo, undefined, 2));
        }

        // A request's progress gives its first half to the upload; for the
        // download the bar shows the share of the bytes received (known only
        // when the portal tells the size). The request reports 1 when it
        // ends, broken off or not: the end shows as Unpacking or as the error.
        onProgressChanged: {
            if (downloadSurvey.fetchingData && progress < 1)
                progressPanel.progressBar.value = Math.max(0, 2 * progress - 1);
        }

        onDownloaded: {
            if (!downloadSurvey.running)
                return;
            fetchingData = false;
            progressPanel.message = qsTr("Unpacking");
            console.log("Downloaded form package:", path);

            if (!isZipArchive(path)) {
                console.error("Error unpacking:", path, "is no zip archive");
                failUnpacking(qsTr("The portal sent no zip archive."));
                return;
            }
            var unpacked = unpack(path, itemId);
            if (!unpacked.ok) {
                failUnpacking(unpacked.details);
                return;
            }

            var archive = Velkit.fileInfo(path);
            if (archive.folder.removeFile(archive.fileName))
                console.log("Deleted:", path);
            else
                console.error("Error deleting:", path);

            requestInfo();
        }

        onItemInfoDownloaded: {
            if (!downloadSurvey.running)
                return;
            running = false;
            if (debug)
                console.log("itemInfo", JSON.stringify(itemInfo, undefined, 2));

            storeInfo(surveysFolder.folder(itemId));

            if (succeededPrompt)
                progressPanel.closeSuccess(qsTr("%1 downloaded").arg(itemInfo.title));
            else
                progressPanel.close();
            succeeded();
        }

        onFailed: {
            if (downloadSurvey.running)
                fail(error);
        }
    }

    ZipReader {
        id: zipReader

        // Entries not written: one "name: result" text each.
        property var entryErrors: []

        onProgress: {
            if (downloadSurvey.running)
                progressPanel.progressBar.value = percent / 100;
        }

        onError: entryErrors.push(fileName + ": " + result)
    }
}
