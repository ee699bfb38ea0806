import QtQuick 2.15
import Terrix.Velkit 1.0

import "Deployment.js" as Deployment
import "UserAgent.js" as UserAgent

// The builder tool's configuration: the portal it signs in to, its OAuth
// client id, the installation id and the user agent made from it, the content
// portal and groups of its catalogue, and its colours. Loads itself from
// settings when complete; save() writes the configurable values back, each
// removed from the store while it equals its default.
Item {
    id: toolConfig

    property Settings settings

    readonly property string clientId: Deployment.clientId
    property string udid: ""
    property string userAgent: ""

    readonly property string defaultPortalUrl: Deployment.defaultPortalUrl
    readonly property string defaultPortalName: "Terrix Online"
    readonly property string portalGroup: "Portal/"
    property url portalUrl: defaultPortalUrl
    property string portalName: defaultPortalName
    property bool ignoreSslErrors: false
    property bool showPortalUrl: false

    readonly property string defaultFeaturedGroupId: Deployment.featuredGroupId
    readonly property string defaultSamplesGroupId: Deployment.samplesGroupId
    readonly property string defaultProFormaGroupId: Deployment.proFormaGroupId
    readonly property string contentGroup: "Content/"
    property url contentPortalUrl: defaultPortalUrl
    property string featuredGroupId: defaultFeaturedGroupId
    property string samplesGroupId: defaultSamplesGroupId
    property string proFormaGroupId: defaultProFormaGroupId

    property color bannerColor: "#7213b4"
    property color bannerTextColor: "white"
    property color backgroundColor: "#efeeef"
    property color textColor: "#4c4c4c"
    property color highlightColor: "#8000b2ff"

    Component.onCompleted: load()

    function load() {
        udid = readUdid();
        userAgent = buildUserAgent(udid);
        console.log("Tool userAgent:", userAgent);

        var loadedPortalUrl = settings.value(portalGroup + "portalUrl", defaultPortalUrl);
        portalUrl = loadedPortalUrl;
        portalName = settings.value(portalGroup + "name", defaultPortalName);
        ignoreSslErrors = settings.boolValue(portalGroup + "ignoreSslErrors", false);
        showPortalUrl = String(loadedPortalUrl) !== defaultPortalUrl;

        contentPortalUrl = settings.value(contentGroup + "portalUrl", defaultPortalUrl);
        featuredGroupId = settings.value(contentGroup + "featuredGroupId", defaultFeaturedGroupId);
        samplesGroupId = settings.value(contentGroup + "samplesGroupId", defaultSamplesGroupId);
        proFormaGroupId = settings.value(contentGroup + "templatesGroupId", defaultProFormaGroupId);

        // "igmoreSslErrors" is the published spelling of this line.
        console.log("Tool config loaded:", portalUrl, "name:", portalName, "igmoreSslErrors:", ignoreSslErrors);
    }

    function save() {
        settings.setValue(portalGroup + "portalUrl", portalUrl.toString(), defaultPortalUrl);
        settings.setValue(portalGroup + "name", portalName, defaultPortalName);
        settings.setValue(portalGroup + "ignoreSslErrors", ignoreSslErrors, false);
        settings.setValue(contentGroup + "portalUrl", contentPortalUrl.toString(), defaultPortalUrl);
        settings.setValue(contentGroup + "featuredGroupId", featuredGroupId, defaultFeaturedGroupId);
        settings.setValue(contentGroup + "samplesGroupId", samplesGroupId, defaultSamplesGroupId);
        settings.setValue(contentGroup + "templatesGroupId", proFormaGroupId, defaultProFormaGroupId);
    }

    function readUdid() {
        var stored = settings.value("udid", "");
        if (typeof stored === "string" && stored > "")
            return stored;
        var created = Velkit.createUuidString(2);
        settings.setValue("udid", created);
        console.log("Makerloft UDID generated:", created);
        return created;
    }

    function buildUserAgent(udid) {
        return UserAgent.build([
            [Qt.application.name, Qt.application.version, Qt.locale().name, Velkit.currentCpuArchitecture, udid],
            [Qt.platform.os, Velkit.osVersion, Velkit.osDisplayName],
            ["Velkit", Velkit.version, "Qt " + Velkit.qtVersion, Velkit.buildAbi],
            [Velkit.kernelType, Velkit.kernelVersion]
        ]);
    }
}
