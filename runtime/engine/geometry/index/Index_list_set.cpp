/*
 * Keeps doubly linked lists of integers in two pools, with a count in each list record and the
 * lists themselves linked from first_list_. The back links let an element or a list be unlinked
 * without a search for its predecessor. Deletions return the follower, which lets a caller, or
 * clear, go on walking while it deletes.
 */
#include "geometry/index/Index_list_set.h"

namespace Vexa_runtimecore::Geometry {

// The owning list is element field 3, so it has a place among the caller fields only when four are
// asked for.
Index_list_set::Index_list_set(bool elements_know_list)
    : elements_(elements_know_list ? 4 : 3)
    , lists_(6)
    , elements_know_list_(elements_know_list)
{ }

int Index_list_set::create_list(int list_data)
{
    const int list = lists_.new_element();
    lists_.set_field(list, list_count, 0);
    lists_.set_field(list, list_data_field, list_data);
    lists_.set_field(list, list_next, first_list_);
    if (first_list_ != -1)
        lists_.set_field(first_list_, list_prev, list);
    first_list_ = list;
    return list;
}

int Index_list_set::add_element(int list, int value)
{
    const int element = elements_.new_element();
    const int last = get_last_element(list);
    // On an empty list last is -1, which is also the right back link for a first element. The
    // forward link is already -1 from the pool.
    elements_.set_field(element, element_prev, last);
    if (last != -1)
        elements_.set_field(last, element_next, element);
    else
        lists_.set_field(list, list_first, element);
    lists_.set_field(list, list_last, element);
    elements_.set_field(element, element_value, value);
    lists_.set_field(list, list_count, get_list_size(list) + 1);
    if (elements_know_list_)
        elements_.set_field(element, element_list, list);
    return element;
}

// The list must be the one that holds the element: its ends and count are updated without a check.
int Index_list_set::delete_element(int list, int element)
{
    const int prev = get_prev_element(element);
    const int next = get_next_element(element);
    if (prev != -1)
        elements_.set_field(prev, element_next, next);
    else
        lists_.set_field(list, list_first, next);
    if (next != -1)
        elements_.set_field(next, element_prev, prev);
    else
        lists_.set_field(list, list_last, prev);
    elements_.delete_element(element);
    lists_.set_field(list, list_count, get_list_size(list) - 1);
    return next;
}

void Index_list_set::clear_list(int list)
{
    // Backwards, so that elements made in order go back to the bump region.
    for (int element = get_last_element(list); element != -1;) {
        const int prev = get_prev_element(element);
        elements_.delete_element(element);
        element = prev;
    }
    // The list record stays in the chain with its data, ready for new elements.
    lists_.set_field(list, list_first, -1);
    lists_.set_field(list, list_last, -1);
    lists_.set_field(list, list_count, 0);
}

int Index_list_set::delete_list(int list)
{
    clear_list(list);
    const int prev = get_prev_list(list);
    const int next = get_next_list(list);
    if (prev != -1)
        lists_.set_field(prev, list_next, next);
    else
        first_list_ = next;
    if (next != -1)
        lists_.set_field(next, list_prev, prev);
    lists_.delete_element(list);
    return next;
}

// Goes through delete_list record by record, so the pools keep their storage for later lists, and
// first_list_ ends at -1.
void Index_list_set::clear()
{
    for (int list = first_list_; list != -1;)
        list = delete_list(list);
}

} // namespace Vexa_runtimecore::Geometry
