#pragma once

#include "common/json/JSON_array.h"

#include <cstddef>
#include <memory>

namespace Vexa_runtimecore::Common {

// Walks an array's elements in order. Created before the first element (the
// first next() moves onto it) or, with started, already on it. The array must
// outlive the iterator.
class JSON_array_iterator
{
public:
    explicit JSON_array_iterator(const JSON_array& array, bool started = false);

    // Steps on; answers whether the iterator now stands on an element.
    bool next();
    // Raises JSON_object_iterator_not_started_exception before the first next()
    // and JSON_object_iterator_is_finished_exception past the end.
    const std::shared_ptr<JSON_value>& current() const;

private:
    bool started_;
    std::size_t position_ = 0;
    const JSON_array& array_;
};

} // namespace Vexa_runtimecore::Common
