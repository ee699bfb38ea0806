import QtQuick 2.9

import "../../Portal"
import "XFormFeatureSendState.js" as SendState

// The files of a record whose rows the service confirmed, uploaded one by
// one to their rows (addAttachment) for an XFormFeatureService, through
// which it reports: each file's id goes into the send state, stored before
// the next request, and added(rootResult) follows the last. A record sent
// before, or whose uploads were tried, first asks the service which files
// its rows already hold (queryAttachments) and uploads only the rest: an
// earlier send may have stored files without their ids being kept.
Item {
    id: uploader

    property var service
    readonly property var requests: [queryAttachmentsRequest, addAttachmentRequest]

    visible: false

    function start() {
        var uploads = SendState.uploadList(service.currentState);
        // Ids kept by an earlier send come from a reply too: none goes into
        // a request unless it is one.
        for (var i = 0; i < uploads.length; i++) {
            if (!SendState.isObjectId(uploads[i].id) || !SendState.isObjectId(uploads[i].objectId)) {
                service.failed(SendState.invalidIds(uploads[i].objectId)
                               || { "code": -107, "description": "Invalid layer id: %1".arg(String(uploads[i].id)) });
                return;
            }
        }
        uploads.forEach(function (upload) {
            var info = service.attachmentsFolder.fileInfo(upload.fileName);
            if (info.exists)
                upload.size = info.size;
        });
        // An earlier send may have stored files without their ids being kept.
        if (uploads.length > 0 && (service.currentState.uploadsTried || service.resending))
            queryAttachmentsRequest.lookUp(uploads);
        else
            addAttachments(SendState.rootResult(service.currentState), uploads);
    }

    function addAttachments(addResult, attachments) {
        console.log("attachmentsList:", JSON.stringify(attachments, undefined, 2));
        addAttachmentRequest.featureResult = addResult;
        addAttachmentRequest.attachments = attachments;
        addAttachmentRequest.attachmentIndex = 0;
        if (attachments.length === 0) {
            service.added(addResult);
            return;
        }
        addAttachmentRequest.addAttachment(0);
    }

    // Before files are uploaded again: which of them the service holds.
    PortalRequest {
        id: queryAttachmentsRequest

        property var uploads: []
        property var lookups: []
        property int lookupIndex: 0

        function lookUp(list) {
            uploads = list;
            lookups = SendState.attachmentLookups(list);
            lookupIndex = -1;
            next();
        }

        function next() {
            lookupIndex++;
            var state = service.currentState;
            if (lookupIndex >= lookups.length) {
                if (!service.keepState())
                    return;
                var left = uploads.filter(function (upload) {
                    return !state.attachments.hasOwnProperty(upload.key);
                });
                uploader.addAttachments(SendState.rootResult(state), left);
                return;
            }
            service.progressMessage = qsTr("Checking Attachments");
            url = service.featureServiceUrl + "/" + String(lookups[lookupIndex].layerId) + "/queryAttachments";
            sendRequest({ "objectIds": lookups[lookupIndex].objectIds.join(",") });
        }

        portal: service.portal
        idleTimeout: service.requestTimeout
        uploadPrefix: ""

        onSuccess: {
            SendState.recordAttachmentQuery(service.currentState, uploads, response);
            next();
        }

        onFailed: service.requestFailed(error)
    }

    PortalRequest {
        id: addAttachmentRequest

        property var featureResult
        property var attachments: []
        property int attachmentIndex: 0

        function addAttachment(index) {
            var attachment = attachments[index];
            url = service.featureServiceUrl + "/" + String(attachment.id) + "/" + String(attachment.objectId)
                    + "/addAttachment";
            var path = service.attachmentsFolder.filePath(attachment.fileName);
            console.log("addAttachment:", path, url);
            var form = { "attachment": filePart(path) };
            if (attachment.fieldName)
                form.keywords = attachment.fieldName;
            service.progressMessage = qsTr("Adding Attachment %1 of %2").arg(index + 1).arg(attachments.length);
            if (!service.currentState.uploadsTried) {
                service.currentState.uploadsTried = true;
                if (!service.keepState())
                    return;
            }
            sendRequest(form);
        }

        portal: service.portal
        idleTimeout: service.requestTimeout
        uploadPrefix: ""
        ownConnection: true
        trace: true

        onProgressChanged: service.progress = progress

        onSuccess: {
            console.log("addAttachment:", service.loggableReply(response));
            var result = response ? response.addAttachmentResult : undefined;
            if (!result || result.error || result.success !== true) {
                service.failed(result && result.error ? result.error
                                                             : { "code": -106, "description": "Attachment not added" });
                return;
            }
            if (!SendState.isObjectId(result.objectId)) {
                service.failed({ "code": -106, "description": "The service replied with an invalid attachment id: %1"
                                        .arg(String(JSON.stringify(result.objectId)).slice(0, 64)) });
                return;
            }
            service.currentState.attachments[attachments[attachmentIndex].key] = result.objectId;
            if (!service.keepState())
                return;
            attachmentIndex++;
            if (attachmentIndex < attachments.length)
                addAttachment(attachmentIndex);
            else
                service.added(featureResult);
        }

        onFailed: {
            console.log("addAttachment error:", JSON.stringify(error));
            service.requestFailed(error);
        }
    }
}
