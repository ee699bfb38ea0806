/*
 * Adds a success flag to an edit error by giving the base class an Attachment_edit_result_impl,
 * which holds the flag beside the error's own data. Copying is left to the base class, and the
 * flag's accessors look the implementation up at each call.
 */
#include "data/AttachmentEditResult.h"

#include "data/Attachment_edit_result_impl.h"

namespace VexaRuntimeQt {

AttachmentEditResult::AttachmentEditResult()
    : GeodatabaseEditError(std::make_unique<Attachment_edit_result_impl>())
{ }

AttachmentEditResult::AttachmentEditResult(const AttachmentEditResult& other) = default;

AttachmentEditResult& AttachmentEditResult::operator=(const AttachmentEditResult& other) = default;

AttachmentEditResult::~AttachmentEditResult() = default;

bool AttachmentEditResult::isSuccess() const
{
    const Attachment_edit_result_impl* impl = result_impl();
    // Without an attachment implementation there is no flag to read, so the answer is false.
    return impl && impl->success;
}

void AttachmentEditResult::set_success(bool success)
{
    if (Attachment_edit_result_impl* impl = result_impl())
        impl->success = success;
}

// Null only after a plain GeodatabaseEditError was assigned through a
// reference to the base.
Attachment_edit_result_impl* AttachmentEditResult::result_impl() const
{
    return dynamic_cast<Attachment_edit_result_impl*>(get_impl());
}

} // namespace VexaRuntimeQt
