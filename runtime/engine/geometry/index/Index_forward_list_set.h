#pragma once

#include "geometry/index/Index_pool.h"

namespace Vexa_runtimecore::Geometry {

// A set of singly linked lists of integer values on two index pools: lists
// are appended to, walked from the first element, cut after a known
// predecessor, joined and deleted whole. A chained set also links its lists
// into a chain from the newest.
class Index_forward_list_set
{
public:
    explicit Index_forward_list_set(bool chained);

    int create_list();
    // Appends a value; returns its element.
    int add_element(int list, int value);
    // prev is the element before it, -1 when it is the first.
    void delete_element(int list, int prev, int element);
    // Moves b's elements to the end of a and deletes b's record; returns a.
    int concatenate(int a, int b);
    void delete_list(int list);
    // Releases both pools' storage: every handle is gone.
    void clear();

    int get_first_element(int list) const { return lists_.get_field(list, list_first); }
    int get_last_element(int list) const { return lists_.get_field(list, list_last); }
    int get_next_element(int element) const { return elements_.get_field(element, element_next); }
    int get_element_value(int element) const { return elements_.get_field(element, element_value); }
    // Chained sets only.
    int get_first_list() const { return first_list_; }
    int get_next_list(int list) const { return lists_.get_field(list, list_next); }

private:
    enum Element_field { element_value, element_next };
    enum List_field { list_first, list_last, list_prev, list_next };

    // Frees the list record, unlinking it from the chain.
    void free_list_record(int list);

    Index_pool elements_;
    Index_pool lists_;
    int first_list_ = -1;
    bool chained_;
};

} // namespace Vexa_runtimecore::Geometry
