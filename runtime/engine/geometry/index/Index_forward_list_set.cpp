/*
 * Builds singly linked lists from integer records in two pools, one for elements and one for list
 * heads, with -1 ending each link. The pool hands out records with their fields at -1, so a fresh
 * list is already empty and a fresh element already ends its list. Deleting and joining both
 * finish in free_list_record, which also repairs the chain of a chained set.
 */
#include "geometry/index/Index_forward_list_set.h"

namespace Vexa_runtimecore::Geometry {

// The chain links are fields 2 and 3, beyond the caller fields of an unchained record, so they may
// be touched only when chained_ is true.
Index_forward_list_set::Index_forward_list_set(bool chained)
    : elements_(2)
    , lists_(chained ? 4 : 2)
    , chained_(chained)
{ }

int Index_forward_list_set::create_list()
{
    const int list = lists_.new_element();
    if (chained_) {
        lists_.set_field(list, list_next, first_list_);
        if (first_list_ != -1)
            lists_.set_field(first_list_, list_prev, list);
        first_list_ = list;
    }
    return list;
}

int Index_forward_list_set::add_element(int list, int value)
{
    const int element = elements_.new_element();
    elements_.set_field(element, element_value, value);
    const int last = get_last_element(list);
    if (last != -1)
        elements_.set_field(last, element_next, element);
    else
        lists_.set_field(list, list_first, element);
    lists_.set_field(list, list_last, element);
    return element;
}

// Elements have no back link, so the caller must pass the true predecessor. Removing the sole
// element writes -1 to both ends, leaving an empty list.
void Index_forward_list_set::delete_element(int list, int prev, int element)
{
    const int next = get_next_element(element);
    if (prev != -1)
        elements_.set_field(prev, element_next, next);
    else
        lists_.set_field(list, list_first, next);
    if (get_last_element(list) == element)
        lists_.set_field(list, list_last, prev);
    elements_.delete_element(element);
}

int Index_forward_list_set::concatenate(int a, int b)
{
    // Only links change, so b's elements keep their handles and none is visited. The lists must
    // differ, since b's record is freed below.
    const int b_first = get_first_element(b);
    if (b_first != -1) {
        const int a_last = get_last_element(a);
        if (a_last != -1)
            elements_.set_field(a_last, element_next, b_first);
        else
            lists_.set_field(a, list_first, b_first);
        lists_.set_field(a, list_last, get_last_element(b));
    }
    free_list_record(b);
    return a;
}

void Index_forward_list_set::delete_list(int list)
{
    for (int element = get_first_element(list); element != -1;) {
        const int next = get_next_element(element);
        elements_.delete_element(element);
        element = next;
    }
    free_list_record(list);
}

void Index_forward_list_set::clear()
{
    elements_.release_storage();
    lists_.release_storage();
    // The chain head lives outside the pools, so it is reset separately.
    first_list_ = -1;
}

void Index_forward_list_set::free_list_record(int list)
{
    if (chained_) {
        const int prev = lists_.get_field(list, list_prev);
        const int next = get_next_list(list);
        if (prev != -1)
            lists_.set_field(prev, list_next, next);
        else
            first_list_ = next;
        if (next != -1)
            lists_.set_field(next, list_prev, prev);
    }
    lists_.delete_element(list);
}

} // namespace Vexa_runtimecore::Geometry
