.pragma library

// What an app's status badge shows, which cursor it takes and what a click
// on it reports. The three rank the cases differently: the picture prefers
// a newer copy on the portal, the click prefers local changes, and the
// cursor has a shape of its own for both.

var uploadImage = "images/uploadIndicator.png";
var downloadImage = "images/downloadIndicator.png";

// status: { isPublished, isUpdateAvailable, isUpdatedLocally } of the app,
// or null without one.
function image(status, showUnpublished, showLocalUpdate) {
    if (status && showUnpublished && !status.isPublished)
        return uploadImage;
    if (status && status.isUpdateAvailable)
        return downloadImage;
    if (status && showLocalUpdate && status.isUpdatedLocally)
        return uploadImage;
    return "";
}

// Cursor shapes as Qt numbers them: arrow 0, up arrow 1, vertical double
// arrow 5, pointing hand 13.
var ArrowCursor = 0;
var UpArrowCursor = 1;
var SizeVerCursor = 5;
var PointingHandCursor = 13;

function cursor(status, showCursor, showLocalUpdate) {
    if (!showCursor)
        return ArrowCursor;
    if (status && showLocalUpdate && status.isUpdateAvailable && status.isUpdatedLocally)
        return SizeVerCursor;
    if (status && status.isUpdateAvailable)
        return PointingHandCursor;
    if (status && showLocalUpdate && status.isUpdatedLocally)
        return UpArrowCursor;
    return ArrowCursor;
}

// 2: local changes to upload (with showLocalUpdate); 1: a newer copy on the
// portal; 0: anything else.
function clickStatus(status, showLocalUpdate) {
    if (status && showLocalUpdate && status.isUpdatedLocally)
        return 2;
    if (status && status.isUpdateAvailable)
        return 1;
    return 0;
}
