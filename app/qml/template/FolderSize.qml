import QtQuick 2.3
import Terrix.Velkit 1.0

// The size in bytes of the files below a folder, counted a slice at a time
// between frames, so that a big folder (a map tile cache holds many thousands
// of tiles) never freezes the window. `bytes` is -1 while counting; a folder
// that does not exist counts 0. Links to folders are not followed.
Item {
    id: folderSize

    property string path
    property real bytes: -1
    readonly property bool counting: sliceTimer.running
    property int entriesPerSlice: 500

    property var __folders: []
    property var __current: null
    property real __total: 0

    // Counts again from the start, for example after the folder changed.
    function count() {
        sliceTimer.stop();
        __total = 0;
        __current = null;
        __folders = [];
        if (!path || !Velkit.fileFolder(path).exists) {
            bytes = 0;
            return;
        }
        bytes = -1;
        __folders = [path];
        sliceTimer.start();
    }

    function countSlice() {
        var budget = entriesPerSlice;
        while (budget > 0) {
            if (!__current) {
                if (__folders.length === 0) {
                    sliceTimer.stop();
                    bytes = __total;
                    return;
                }
                var folder = Velkit.fileFolder(__folders.shift());
                folder.folderNames().forEach(function (name) {
                    if (!folder.fileInfo(name).isSymLink)
                        __folders.push(folder.filePath(name));
                });
                __current = { folder: folder, names: folder.fileNames(), index: 0 };
                budget--;
            }
            while (budget > 0 && __current.index < __current.names.length) {
                __total += __current.folder.fileInfo(__current.names[__current.index]).size;
                __current.index++;
                budget--;
            }
            if (__current.index >= __current.names.length)
                __current = null;
        }
    }

    visible: false

    onPathChanged: count()
    Component.onCompleted: count()

    // A repeating timer of interval 0 never fires: 1 ms gives one slice per
    // turn of the event loop.
    Timer {
        id: sliceTimer

        interval: 1
        repeat: true
        onTriggered: folderSize.countSlice()
    }
}
