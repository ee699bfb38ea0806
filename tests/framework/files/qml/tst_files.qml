import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "Files"

    // A fixed tree for listings, and a folder the other tests write into.
    FileFolder { id: folder; path: "~/qml-files" }
    FileFolder { id: work; path: "~/qml-work" }
    FileFolder { id: beside; url: "data" }
    File { id: file }
    FileInfo { id: info }
    SignalSpy { id: infoSpy; target: info; signalName: "filePathChanged" }

    function initTestCase() {
        verify(folder.removeFolder())
        verify(folder.makeFolder())
        verify(folder.writeTextFile("b.TXT", "b"))
        verify(folder.writeTextFile("a.txt", "a"))
        verify(folder.writeTextFile("notes.json", "{}"))
        verify(folder.writeTextFile(".hidden", "hidden"))
        verify(folder.makePath("sub"))
        verify(folder.writeTextFile("sub/c.txt", "cc"))
        verify(work.removeFolder())
        verify(work.makeFolder())
    }

    function test_folderPathsAndUrls() {
        compare(folder.path, Velkit.standardPaths.writableLocation(StandardPaths.HomeLocation) + "/qml-files")
        compare(folder.folderName, "qml-files")
        verify(folder.exists)
        // A relative URL names the folder beside this file.
        verify(String(beside.url).indexOf("tests/framework/files/qml/data") > 0, beside.url)
        compare(beside.path, beside.url.toString().replace("file://", ""))
    }

    function test_listing_data() {
        return [
            { tag: "files", filter: "*", sub: false, expected: ["a.txt", "b.TXT", "notes.json"] },
            { tag: "pattern ignores case", filter: "*.txt", sub: false, expected: ["a.txt", "b.TXT"] },
            { tag: "patterns as a list", filter: ["*.json", "a*"], sub: false, expected: ["a.txt", "notes.json"] },
            { tag: "depth first", filter: "*", sub: true, expected: ["a.txt", "b.TXT", "notes.json", "sub/c.txt"] }
        ]
    }

    function test_listing(data) {
        compare(folder.fileNames(data.filter, data.sub), data.expected)
    }

    function test_sizeCountsHiddenFiles() {
        folder.refresh()
        compare(folder.size, 1 + 1 + 2 + 6 + 2)
        compare(folder.folderNames(), ["sub"])
    }

    function test_copiesNeverOverwrite() {
        verify(folder.copyFile("a.txt", work.filePath("a.txt")))
        verify(!folder.copyFile("b.TXT", work.filePath("a.txt")))
        compare(work.readTextFile("a.txt"), "a")
        verify(folder.copyFile("sub", work.filePath("sub2")))
        compare(work.readTextFile("sub2/c.txt"), "cc")
        verify(work.removeFolder("sub2", true))
        compare(folder.readFile("a.txt", { encode: "hex" }).byteLength, 2)
    }

    function test_fileReadsAndWritesLines() {
        file.path = work.filePath("lines.txt")
        verify(file.open(File.OpenModeWriteOnly))
        file.textEncoding = File.TextEncodingUtf16
        file.writeLine("eins")
        file.writeLine("zwei")
        compare(file.position, 20)
        file.close()
        compare(file.openMode, File.NotOpen)

        verify(file.open())
        compare(file.openMode, File.OpenModeReadOnly + File.OpenModeText)
        compare(file.readLine(), "eins\n")
        compare(file.readLine(), "zwei\n")
        verify(file.atEnd)
        file.close()
        file.textEncoding = File.TextEncodingUtf8
    }

    function test_fileInfoFollowsItsPath() {
        infoSpy.clear()
        info.filePath = folder.filePath("notes.json")
        compare(infoSpy.count, 1)
        compare(info.baseName, "notes")
        compare(info.suffix, "json")
        compare(info.size, 2)
        compare(info.folder.path, folder.path)
        info.filePath = folder.filePath("notes.json")
        compare(infoSpy.count, 1)
        info.url = folder.fileUrl("sub/c.txt")
        compare(infoSpy.count, 2)
        compare(info.folder.path, folder.path + "/sub")
        verify(!info.hasExtendedProperty("x"))
        compare(info.getExtendedProperty("x"), undefined)
    }

    function test_objectsHandedOutByFolders() {
        var sub = folder.folder("sub")
        compare(sub.fileNames(), ["c.txt"])
        compare(folder.fileInfo("a.txt").size, 1)
        var settings = work.settingsFile("")
        compare(settings.path, work.filePath("settings.ini"))
        settings.setValue("Group/key", "v")
        settings.synchronize()
        verify(work.readTextFile("settings.ini").indexOf("[Group]") >= 0)
    }

    function test_unresolvedFolderRefusesChanges() {
        var nowhere = Qt.createQmlObject('import Terrix.Velkit 1.0\nFileFolder { path: "$TF_QML_UNDEFINED/x" }', this)
        compare(nowhere.path, "")
        verify(!nowhere.exists)
        verify(!nowhere.makeFolder())
        verify(!nowhere.writeTextFile("a.txt", "x"))
        verify(!nowhere.removeFolder())
        nowhere.destroy()
    }

    function test_standardFolders() {
        var home = Velkit.standardPaths.writableFolder(StandardPaths.HomeLocation)
        compare(home.path, Velkit.standardPaths.writableLocation(StandardPaths.HomeLocation))
        verify(home.exists)
        var config = Velkit.standardPaths.defaultFolder(StandardPaths.GenericConfigLocation)
        compare(config.path, Velkit.standardPaths.standardLocations(StandardPaths.GenericConfigLocation)[0])
    }
}
