/*
 * Extends the edit error's empty test, reset and copy to the success flag.
 */
#include "data/Attachment_edit_result_impl.h"

namespace VexaRuntimeQt {

bool Attachment_edit_result_impl::is_empty() const
{
    return !success && Geodatabase_edit_error_impl::is_empty();
}

void Attachment_edit_result_impl::clear()
{
    success = false;
    Geodatabase_edit_error_impl::clear();
}

std::unique_ptr<Geodatabase_edit_error_impl> Attachment_edit_result_impl::clone() const
{
    // Copies as the derived type, so the flag survives cloning through a base pointer.
    return std::make_unique<Attachment_edit_result_impl>(*this);
}

} // namespace VexaRuntimeQt
