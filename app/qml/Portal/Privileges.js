.pragma library

// Whether the privileges the portal lists for a user grant what the
// program's mode needs: editing features to collect data (client mode), or
// creating, publishing and sharing content to publish.

var kEditFeatures = "features:user:edit";
var kPublishing = ["portal:user:createItem", "portal:publisher:publishFeatures", "portal:user:shareToGroup"];

// { granted, canPublish, details }: canPublish only in publishing mode (the
// client mode leaves it as it is, undefined here); details say what is
// missing when not granted. A reply without a list of privileges has none.
function check(privileges, clientMode) {
    var list = Array.isArray(privileges) ? privileges : [];
    var has = function (privilege) {
        return list.indexOf(privilege) >= 0;
    };
    if (clientMode) {
        var edits = has(kEditFeatures);
        return {
            granted: edits,
            canPublish: undefined,
            details: edits ? "" : qsTr("Need minimum privileges of Features Edit in your Role. Please contact your Terrix Administrator to resolve this issue.")
        };
    }
    var publishes = kPublishing.every(has);
    return {
        granted: publishes,
        canPublish: publishes,
        details: publishes ? "" : qsTr("Need minimum privileges of Create content, Publish hosted feature layers and Share with groups in your Role. Please contact your Terrix Administrator to resolve this issue.")
    };
}
