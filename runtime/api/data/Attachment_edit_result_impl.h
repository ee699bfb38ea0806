#pragma once

#include "data/Geodatabase_edit_error_impl.h"

namespace VexaRuntimeQt {

// An attachment edit's outcome: an edit error with a success flag.
class Attachment_edit_result_impl : public Geodatabase_edit_error_impl
{
public:
    bool is_empty() const override;
    void clear() override;
    std::unique_ptr<Geodatabase_edit_error_impl> clone() const override;

    bool success = false;
};

} // namespace VexaRuntimeQt
