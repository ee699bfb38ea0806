#include "geodatabase/tables/Attachment.h"

#include "geodatabase/tables/Attachment_manager_.h"

namespace Vexa_runtimecore::Geodatabase {

Attachment::Attachment(std::string name_, std::string content_type_, std::vector<std::uint8_t> data)
    : name(std::move(name_))
    , content_type(std::move(content_type_))
    , size(static_cast<std::int32_t>(data.size()))
    , data_(std::move(data))
{ }

std::vector<std::uint8_t> Attachment::data() const
{
    if (!data_.empty() || !manager)
        return data_;
    return manager->read_data(id);
}

bool Attachment::has_data() const
{
    if (!data_.empty())
        return true;
    return manager && manager->has_data(id);
}

} // namespace Vexa_runtimecore::Geodatabase
