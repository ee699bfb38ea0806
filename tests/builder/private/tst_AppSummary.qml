import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// The app summary on real app folders: title, version, owner (only with
// one) and summary, the version line right under the title without owner.
TestCase {
    id: testCase

    name: "AppSummary"
    width: 500
    height: 200
    visible: true
    when: windowShown

    Component {
        id: summaryComponent

        AppSummary {
            width: 480
            height: 180
        }
    }

    Component {
        id: appComponent

        AppInfo {}
    }

    function makeApp(name, itemInfo) {
        var folder = Velkit.fileFolder(Velkit.temporaryFolder.filePath(name));
        verify(folder.makeFolder());
        verify(folder.writeJsonFile("appinfo.json", { "title": name, "version": { "major": 2, "minor": 0, "micro": 7 } }));
        verify(folder.writeJsonFile("iteminfo.json", itemInfo));
        return createTemporaryObject(appComponent, testCase, { path: folder.path });
    }

    function test_lines_data() {
        return [
            { tag: "with owner", itemInfo: { "title": "Survey", "snippet": "Counts birds", "owner": "publisher" },
              owner: true },
            { tag: "without owner", itemInfo: { "title": "Survey", "snippet": "Counts birds" }, owner: false },
            { tag: "empty owner", itemInfo: { "title": "Survey", "snippet": "Counts birds", "owner": "" }, owner: false }
        ];
    }

    function test_lines(data) {
        var app = makeApp("app-" + data.tag.replace(/ /g, "-"), data.itemInfo);
        var summary = createTemporaryObject(summaryComponent, testCase, { appInfo: app });
        waitForRendering(summary);
        var title = findChild(summary, "titleLine");
        var version = findChild(summary, "versionLine");
        var owner = findChild(summary, "ownerLine");
        compare(title.text, "Survey");
        compare(version.text, "Version 2.0.7");
        compare(findChild(summary, "summaryLine").text, "Counts birds");
        compare(owner.visible, data.owner);
        if (data.owner)
            compare(owner.text, "Owner <b>publisher</b>");
        var next = data.owner ? owner : version;
        tryCompare(version, "y", title.y + title.height + 5);
        tryCompare(findChild(summary, "summaryLine"), "y", next.y + next.height + 5);
        compare(version.width, findChild(summary, "summaryInfo").width);
        verify(version.width > 400);
    }
}
