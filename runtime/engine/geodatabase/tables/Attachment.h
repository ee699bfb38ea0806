#pragma once

#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Attachment_manager_;

// One file attached to a row. Listed attachments carry no bytes: they read
// them through their manager when asked, so listing a row's photos does not
// load them.
class Attachment
{
public:
    Attachment() = default;
    Attachment(std::string name, std::string content_type, std::vector<std::uint8_t> data);
    Attachment(Attachment&&) noexcept = default;
    Attachment& operator=(Attachment&&) noexcept = default;
    Attachment(const Attachment&) = default;
    Attachment& operator=(const Attachment&) = default;

    // The held bytes, else the stored ones.
    std::vector<std::uint8_t> data() const;
    bool has_data() const;
    bool holds_data() const { return !data_.empty(); }
    void set_data(std::vector<std::uint8_t> data) { data_ = std::move(data); }

    std::int64_t id = 0;
    std::int64_t parent_object_id = 0;
    // All zero: none.
    Guid global_id {};
    Guid related_global_id {};
    std::string name;
    std::string content_type;
    // As stored; the manager writes the data's own size.
    std::int32_t size = 0;
    std::shared_ptr<Attachment_manager_> manager;

private:
    std::vector<std::uint8_t> data_;
};

} // namespace Vexa_runtimecore::Geodatabase
