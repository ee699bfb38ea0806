/*
 * Steps a position through an object's members and refuses access while it stands on none. A flag
 * tells not started from started, and a position equal to the object's size means finished.
 */
#include "common/json/JSON_object_iterator.h"

#include "common/json/JSON_exception.h"

namespace Vexa_runtimecore::Common {

JSON_object_iterator::JSON_object_iterator(const JSON_object& object, bool started)
    : started_(started)
    , object_(object)
{ }

bool JSON_object_iterator::next()
{
    // The first call only sets the flag, so that member 0 isn't skipped.
    if (!started_)
        started_ = true;
    else if (position_ < object_.size())
        ++position_;
    return position_ < object_.size();
}

void JSON_object_iterator::check_position() const
{
    // Tested first because position_ is already 0 before the start and would pass as a member.
    if (!started_)
        throw JSON_object_iterator_not_started_exception();
    if (position_ >= object_.size())
        throw JSON_object_iterator_is_finished_exception();
}

const std::string& JSON_object_iterator::current_key() const
{
    check_position();
    key_ = object_.children().key(position_);
    return key_;
}

const std::shared_ptr<JSON_value>& JSON_object_iterator::current() const
{
    check_position();
    return object_.children().value(position_);
}

} // namespace Vexa_runtimecore::Common
