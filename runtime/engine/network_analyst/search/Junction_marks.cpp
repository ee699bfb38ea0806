/*
 * Manages the pages behind the marks: take_page adds a zeroed page and records it, so clear visits
 * only the pages in use.
 */
#include "network_analyst/search/Junction_marks.h"

namespace Vexa_runtimecore::Network_analyst {

void Junction_marks::clear()
{
    for (const std::size_t page : used_pages_)
        pages_[page].reset();
    used_pages_.clear();
}

void Junction_marks::take_page(std::size_t page)
{
    if (page >= pages_.size())
        pages_.resize(page + 1);
    pages_[page] = std::make_unique<Page>();
    used_pages_.push_back(page);
}

} // namespace Vexa_runtimecore::Network_analyst
