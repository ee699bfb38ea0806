/*
 * Walks an array using a started flag and a position, which stops at size().
 */
#include "common/json/JSON_array_iterator.h"

#include "common/json/JSON_exception.h"

namespace Vexa_runtimecore::Common {

JSON_array_iterator::JSON_array_iterator(const JSON_array& array, bool started)
    : started_(started)
    , array_(array)
{ }

bool JSON_array_iterator::next()
{
    // The first call only sets the flag, leaving position 0. With two elements, calls answer true,
    // true, false, and then stay false.
    if (!started_)
        started_ = true;
    else if (position_ < array_.size())
        ++position_;
    return position_ < array_.size();
}

const std::shared_ptr<JSON_value>& JSON_array_iterator::current() const
{
    if (!started_)
        throw JSON_object_iterator_not_started_exception();
    if (position_ >= array_.size())
        throw JSON_object_iterator_is_finished_exception();
    return array_.get_value(position_);
}

} // namespace Vexa_runtimecore::Common
