import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/ToolLinks.js" as ToolLinks

// The tool side bar in a context that stands in for the tool window and its
// host (portal, root, toolConfig, toolIconImage, toolShortName,
// productVersion, toolsPath): the footer table, the portal line, sign-out
// by press-and-hold, and the links: tools of the tools folder started
// detached (a real script writes a marker), web pages handed to the system
// (the runner records them), everything else refused.
TestCase {
    id: testCase

    name: "ToolSideBar"
    width: 600
    height: 500
    visible: true
    when: windowShown

    property string toolShortName: "Short"
    property string productVersion: "4.5.6"
    property string toolsPath: Velkit.temporaryFolder.filePath("tools")

    QtObject {
        id: portal

        property bool signedIn: false
        property bool busy: false
        property var user: null
        property url userThumbnailUrl: ""
        property url url: "https://portal.invalid/terrix"
        property int signOuts: 0

        function signOut() { signOuts += 1; signedIn = false; }
        function signIn() {}
    }

    QtObject {
        id: root

        property QtObject portal: portal
    }

    QtObject {
        id: toolConfig

        property color backgroundColor: "#efeeef"
        property color bannerColor: "#7213b4"
        property color bannerTextColor: "white"
        property color highlightColor: "#8000b2ff"
        property string portalUrl: "https://www.terrix.com"
        property string defaultPortalUrl: "https://www.terrix.com"
    }

    Item {
        id: toolIconImage

        width: 75
        height: 75
        anchors.topMargin: 10
    }

    ToolSideBar {
        id: sideBar
    }

    function part(name) {
        return findChild(sideBar, name);
    }

    // Shown, so its parts' visible says what each binding decides.
    function initTestCase() {
        sideBar.show();
        tryCompare(sideBar, "x", 0);
    }

    function init() {
        externalUrls.clear();
        portal.signedIn = false;
        portal.busy = false;
        portal.user = null;
    }

    function test_looks() {
        compare(sideBar.width, 230 * Velkit.displayScaleFactor);
        compare(sideBar.height, testCase.height);
        compare(sideBar.bannerHeight, 95);
        compare(part("toolNameText").text, "Short");
        compare(part("versionText").text, "Version 4.5.6");
    }

    function test_footer_data() {
        return [
            { tag: "signed out", signedIn: false, busy: false, user: false, button: true, busyShown: false, second: false },
            { tag: "signing in", signedIn: false, busy: true, user: false, button: false, busyShown: true, second: false },
            { tag: "signed in", signedIn: true, busy: false, user: true, button: false, busyShown: false, second: true },
            { tag: "signed in, busy", signedIn: true, busy: true, user: true, button: false, busyShown: true, second: true }
        ];
    }

    function test_footer(data) {
        portal.signedIn = data.signedIn;
        portal.busy = data.busy;
        compare(part("userRow").visible, data.user);
        compare(part("sideBarSignInButton").visible, data.button);
        compare(part("sideBarBusy").visible, data.busyShown);
        compare(part("sideBarBusy").running, data.busyShown);
        compare(part("secondSeparator").visible, data.second);
        compare(part("versionText").visible, true);
    }

    function test_userRowWithoutUser() {
        portal.signedIn = true;
        compare(part("userName").text, "");
        portal.user = { "fullName": "Sam Surveyor" };
        compare(part("userName").text, "Sam Surveyor");
        compare(part("sideBarSignInButton").portal, portal);
    }

    function test_portalLine_data() {
        return [
            { tag: "the default", url: "https://www.terrix.com", shown: false },
            { tag: "a trailing slash", url: "https://www.terrix.com/", shown: true },
            { tag: "letter case", url: "https://WWW.terrix.com", shown: true },
            { tag: "another portal", url: "https://portal.invalid/terrix", shown: true }
        ];
    }

    function test_portalLine(data) {
        toolConfig.portalUrl = data.url;
        compare(part("portalLine").visible, data.shown);
        toolConfig.portalUrl = toolConfig.defaultPortalUrl;
    }

    function test_pressAndHoldSignsOutAlsoWhileBusy() {
        portal.signedIn = true;
        portal.busy = true;
        portal.user = { "fullName": "Sam" };
        var before = portal.signOuts;
        var name = part("userName");
        mouseClick(name);
        compare(portal.signOuts, before, "a click does nothing");
        compare(sideBar.visible, true, "nor hides the bar");
        mousePress(name);
        tryCompare(portal, "signOuts", before + 1, 5000);
        mouseRelease(name);
    }

    function test_linkRules_data() {
        var tools = "/opt/tools";
        return [
            { tag: "a tool", link: "tool://maker", action: "tool", program: "/opt/tools/maker" },
            { tag: "a tool in a sub-folder", link: "tool://sub/maker", action: "tool", program: "/opt/tools/sub/maker" },
            { tag: "dot dot", link: "tool://../../usr/bin/x", action: "refused" },
            { tag: "dot dot inside", link: "tool://sub/../../x", action: "refused" },
            { tag: "absolute", link: "tool:///usr/bin/x", action: "refused" },
            { tag: "home", link: "tool://~/x", action: "refused" },
            { tag: "backslashes", link: "tool://..\\x", action: "refused" },
            { tag: "empty name", link: "tool://", action: "refused" },
            { tag: "web page", link: "https://portal.invalid/help", action: "open" },
            { tag: "http", link: "http://portal.invalid/help", action: "open" },
            { tag: "tool in capitals", link: "TOOL://maker", action: "refused" },
            { tag: "file", link: "file:///etc/passwd", action: "refused" },
            { tag: "smb", link: "smb://server/share", action: "refused" },
            { tag: "custom scheme", link: "myapp://do", action: "refused" }
        ].map(function (row) { row.tools = tools; return row; });
    }

    function test_linkRules(data) {
        var target = ToolLinks.resolve(data.link, data.tools);
        compare(target.action, data.action);
        if (data.program)
            compare(target.program, data.program);
        compare(ToolLinks.resolve("tool://maker", "").action, "refused", "no tools folder, no tool");
    }

    function test_toolLinkStartsTheProgram() {
        var folder = Velkit.fileFolder(toolsPath);
        verify(folder.makePath(toolsPath));
        var marker = Velkit.temporaryFolder.filePath("tool-started");
        verify(folder.writeTextFile("maker", "#!/bin/sh\necho started > '" + marker + "'\n"));
        verify(Loomcraft.runSynchronous("/bin/chmod", ["755", folder.filePath("maker")]).exitCode === 0);
        sideBar.openLink("tool://maker");
        tryVerify(function () { return Velkit.fileInfo(marker).exists; }, 10000, "the tool ran");
        compare(externalUrls.urls, []);
    }

    function test_refusedLinksStartNothing() {
        var folder = Velkit.fileFolder(Velkit.temporaryFolder.path);
        var marker = Velkit.temporaryFolder.filePath("escaped");
        verify(folder.writeTextFile("escape", "#!/bin/sh\necho escaped > '" + marker + "'\n"));
        verify(Loomcraft.runSynchronous("/bin/chmod", ["755", folder.filePath("escape")]).exitCode === 0);
        var refused = ["tool://../escape", "tool://" + folder.filePath("escape"), "file://" + folder.filePath("escape"),
                       "TOOL://escape", "smb://server/share"];
        consoleLog.clear();
        refused.forEach(function (link) { sideBar.openLink(link); });
        sideBar.openLink("https://portal.invalid/help");
        compare(externalUrls.urls, ["https://portal.invalid/help"]);
        // A link is either started, opened or refused with a warning: a
        // warning for every refused link shows that none of them started a
        // program, however long a started one would take to leave its marker.
        var warnings = consoleLog.messages.filter(function (line) { return line.indexOf("link not followed") >= 0; });
        compare(warnings.length, refused.length, warnings);
        refused.forEach(function (link, index) {
            compare(warnings[index].slice(-link.length - 1), " " + link);
        });
        compare(Velkit.fileInfo(marker).exists, false);
    }

    function test_largeInformationText() {
        var text = "<p>" + "Some <b>rich</b> text with a <a href=\"tool://../x\">link</a>. ".repeat(20000) + "</p>";
        verify(text.length > 1000000);
        sideBar.infoText = text;
        compare(part("toolInfoText").text.length > 0, true);
        sideBar.infoText = "";
    }
}
