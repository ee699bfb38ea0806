#include "common/streams/Sub_stream.h"

#include <algorithm>

namespace Vexa_runtimecore::Common {

Sub_stream::Sub_stream(Stream* parent, bool owns_parent, std::int64_t start, std::int64_t length)
    : parent_(parent)
    , owns_parent_(owns_parent)
    , start_(start)
    , length_(std::max<std::int64_t>(length, 0))
{ }

Sub_stream::~Sub_stream()
{
    if (owns_parent_)
        delete parent_;
}

std::int64_t Sub_stream::position() const
{
    return parent_ != nullptr ? parent_->position() - start_ : -1;
}

std::int64_t Sub_stream::seek(std::int64_t offset, int origin)
{
    if (parent_ == nullptr)
        return -1;
    std::int64_t target;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = position() + offset;
        break;
    case 2:
        target = length_ - offset;
        break;
    default:
        return position();
    }
    parent_->seek(start_ + std::clamp<std::int64_t>(target, 0, length_), 0);
    return position();
}

std::int32_t Sub_stream::read(void* buffer, std::int32_t length)
{
    const std::int64_t at = position();
    if (parent_ == nullptr || length <= 0 || at < 0 || at >= length_)
        return 0;
    const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(length, length_ - at));
    return parent_->read(buffer, count);
}

} // namespace Vexa_runtimecore::Common
