#pragma once

#include "data/GeodatabaseEditError.h"

namespace VexaRuntimeQt {

class Attachment_edit_result_impl;

// The outcome of one attachment edit: an edit error with a success flag.
class AttachmentEditResult : public GeodatabaseEditError
{
public:
    AttachmentEditResult();
    AttachmentEditResult(const AttachmentEditResult& other);
    AttachmentEditResult& operator=(const AttachmentEditResult& other);
    ~AttachmentEditResult() override;

    // isEmpty also requires success to be false; clear resets it.
    bool isSuccess() const;

    // For the API's other packages.
    void set_success(bool success);

private:
    Attachment_edit_result_impl* result_impl() const;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::AttachmentEditResult)
