import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../app/qml/template"

// A survey's description read from the side files beside its form.
TestCase {
    id: testCase

    name: "SurveyInfo"

    QtObject {
        id: app

        readonly property string kDefaultMapLibraryPath: Velkit.userHomePath + "/survey-info/Library"
        property string mapLibraryPaths: kDefaultMapLibraryPath
    }

    Component {
        id: infoComponent

        SurveyInfo {}
    }

    SignalSpy {
        id: infoSpy

        signalName: "infoChanged"
    }

    property var folder

    function init() {
        folder = Velkit.fileFolder(Velkit.userHomePath + "/survey-info/" + Velkit.createUuidString(2));
        folder.makeFolder();
        folder.writeTextFile("visits.v3.xml", "<h:html/>");
        app.mapLibraryPaths = app.kDefaultMapLibraryPath;
    }

    function open(itemInfo, info) {
        if (itemInfo)
            folder.writeJsonFile("visits.itemInfo", itemInfo);
        if (info)
            folder.writeJsonFile("visits.info", info);
        return createTemporaryObject(infoComponent, testCase, { path: folder.filePath("visits.v3.xml") });
    }

    function test_texts_data() {
        return [
            { tag: "no item information", itemInfo: null, title: "visits", description: "", snippet: "", isPublic: false },
            { tag: "empty title", itemInfo: { title: "", access: "Public" }, title: "visits", description: "", snippet: "", isPublic: false },
            { tag: "full", itemInfo: { title: "Visits", description: "d", snippet: "s", access: "public" },
              title: "Visits", description: "d", snippet: "s", isPublic: true },
            { tag: "org", itemInfo: { title: "Visits", access: "org" }, title: "Visits", description: "", snippet: "", isPublic: false },
            { tag: "shared", itemInfo: { access: "shared" }, title: "visits", description: "", snippet: "", isPublic: false }
        ];
    }

    function test_texts(data) {
        var info = open(data.itemInfo);
        compare(info.title, data.title);
        compare(info.description, data.description);
        compare(info.snippet, data.snippet);
        compare(info.isPublic, data.isPublic);
        compare(info.thumbnail, Qt.resolvedUrl("../../../../app/qml/template/images/form-thumbnail.png"));
        folder.writeTextFile("visits.png", "p");
        var withThumbnail = open(data.itemInfo);
        compare(withThumbnail.thumbnail, folder.fileUrl("visits.png"));
    }

    function mapInfo(mapTypes) {
        return { displayInfo: { map: { mapTypes: mapTypes } } };
    }

    function packages(info) {
        var list = [];
        for (var i = 0; i < info.mapPackages.count; i++)
            list.push(info.mapPackages.get(i));
        return list;
    }

    function test_mapPackages() {
        var info = open({ title: "Visits" }, mapInfo({ mapSources: [
            { url: "https://user:pw@portal.example.test:7443/home/item.html?id=abc#top", name: "Town", description: "Tiles",
              storeInLibrary: false },
            { url: "https://portal.example.test/home/item.html?id=def" },
            { url: "https://portal.example.test/home/item.html" },
            { url: "https://portal.example.test/home/other.html?id=ghi" },
            { url: "https://portal.example.test/home/item.html?id=../escape" },
            { url: "https://portal.example.test/home/item.html?id=a/b" },
            { url: "https://services.example.test/rest/services/Town/MapServer" }
        ] }));
        var list = packages(info);
        compare(list.map(function (entry) { return entry.itemId; }), ["abc", "def"]);
        compare(list[0].portalUrl, "https://portal.example.test:7443");
        compare(list[0].name, "Town");
        compare(list[0].description, "Tiles");
        compare(list[0].storeInLibrary, false);
        compare(list[0].localUrl, folder.folder("Maps").fileUrl("abc").toString());
        compare(list[0].mapSource.name, "Town");
        compare(list[0].thumbnailUrl, Qt.resolvedUrl("../../../../app/qml/template/images/map-thumbnail.png").toString());
        compare(list[1].storeInLibrary, true);
        compare(list[1].name, "");
        compare(list[1].localUrl, Velkit.fileFolder(app.kDefaultMapLibraryPath).fileUrl("def").toString());
        verify(Velkit.fileFolder(app.kDefaultMapLibraryPath).exists);
    }

    function test_includeLibraryFalseKeepsMapsWithTheSurvey() {
        var info = open(null, mapInfo({ includeLibrary: false, mapSources: [
            { url: "https://portal.example.test/home/item.html?id=abc", storeInLibrary: true }
        ] }));
        compare(packages(info)[0].storeInLibrary, false);
        compare(packages(info)[0].localUrl, folder.folder("Maps").fileUrl("abc").toString());
    }

    function test_mapSourcesNotAList() {
        compare(open(null, mapInfo({ mapSources: { url: "https://p.example.test/home/item.html?id=abc" } })).mapPackages.count, 0);
        compare(open(null, mapInfo({ mapSources: "item.html?id=abc" })).mapPackages.count, 0);
    }

    function test_libraryPathSetting() {
        var other = Velkit.userHomePath + "/survey-info/Other";
        app.mapLibraryPaths = ";" + other;
        var source = { mapSources: [{ url: "https://portal.example.test/home/item.html?id=abc" }] };
        var info = open(null, mapInfo(source));
        compare(packages(info)[0].localUrl, Velkit.fileFolder(app.kDefaultMapLibraryPath).fileUrl("abc").toString());
        app.mapLibraryPaths = other + ";" + app.kDefaultMapLibraryPath;
        info.read();
        compare(packages(info)[0].localUrl, Velkit.fileFolder(other).fileUrl("abc").toString());
    }

    function test_samePathIsNotReadTwice() {
        var info = open({ title: "Visits" });
        infoSpy.target = info;
        infoSpy.clear();
        info.path = folder.filePath("visits.v3.xml");
        compare(infoSpy.count, 0);
        info.read();
        compare(infoSpy.count, 1);
    }
}
