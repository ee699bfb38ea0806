#pragma once

#include "common/json/JSON_object.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {

// Walks an object's members in the object's order. Created before the first member
// (the first next() moves onto it) or, with started, already on it. The object
// must outlive the iterator.
class JSON_object_iterator
{
public:
    explicit JSON_object_iterator(const JSON_object& object, bool started = false);

    // Steps on; answers whether the iterator now stands on a member.
    bool next();
    // Raise JSON_object_iterator_not_started_exception before the first next()
    // and JSON_object_iterator_is_finished_exception past the end. The key
    // is the iterator's copy, valid until it moves on.
    const std::string& current_key() const;
    const std::shared_ptr<JSON_value>& current() const;

private:
    void check_position() const;

    bool started_;
    std::size_t position_ = 0;
    const JSON_object& object_;
    mutable std::string key_;
};

} // namespace Vexa_runtimecore::Common
