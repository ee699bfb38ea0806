#include "common/json/JSON_value.h"

namespace Vexa_runtimecore::Common {

std::string JSON_value::to_string() const
{
    std::string text;
    text.reserve(100);
    write(text);
    return text;
}

namespace {

// The list of the outermost release running on this thread, if any.
thread_local std::vector<std::shared_ptr<void>>* set_aside_list = nullptr;

bool JSON_value_is_container(const JSON_value& value)
{
    const JSON_value_type type = value.get_type();
    return type == value_object || type == value_array;
}

} // namespace

JSON_child_release::JSON_child_release() noexcept
    : outermost_(set_aside_list == nullptr)
{
    if (outermost_)
        set_aside_list = &set_aside_;
}

void JSON_child_release::release(std::shared_ptr<JSON_value>& child) noexcept
{
    if (child != nullptr && child.use_count() == 1 && JSON_value_is_container(*child)) {
        std::shared_ptr<void> held = std::move(child);
        set_aside(held);
    }
    child.reset();
}

void JSON_child_release::set_aside(std::shared_ptr<void>& held) noexcept
{
    try {
        set_aside_list->push_back(std::move(held));
    } catch (...) {
        // Out of memory: destroy it here, recursing as deep as it goes.
        held.reset();
    }
}

JSON_child_release::~JSON_child_release()
{
    if (!outermost_)
        return;
    while (!set_aside_.empty()) {
        // Its destructor sets its own children aside on this list.
        std::shared_ptr<void> container = std::move(set_aside_.back());
        set_aside_.pop_back();
        container.reset();
    }
    set_aside_list = nullptr;
}

} // namespace Vexa_runtimecore::Common
