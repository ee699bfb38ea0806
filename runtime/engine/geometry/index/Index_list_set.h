#pragma once

#include "geometry/index/Index_pool.h"

namespace Vexa_runtimecore::Geometry {

// A set of doubly linked lists of integer values on two index pools. Lists
// are chained from the newest; with elements_know_list each element also
// records its list. Handles are the pools' handles, -1 for none.
class Index_list_set
{
public:
    explicit Index_list_set(bool elements_know_list = false);

    // A new empty list at the head of the chain of lists.
    int create_list(int list_data);
    // Appends a value at the end of the list.
    int add_element(int list, int value);
    // Unlinks and frees the element; returns the element that followed it.
    int delete_element(int list, int element);
    void clear_list(int list);
    // Returns the list that followed it in the chain.
    int delete_list(int list);
    void clear();

    int get_first_element(int list) const { return lists_.get_field(list, list_first); }
    int get_last_element(int list) const { return lists_.get_field(list, list_last); }
    int get_list_size(int list) const { return lists_.get_field(list, list_count); }
    int get_list_data(int list) const { return lists_.get_field(list, list_data_field); }
    int get_first_list() const { return first_list_; }
    int get_next_list(int list) const { return lists_.get_field(list, list_next); }
    int get_prev_list(int list) const { return lists_.get_field(list, list_prev); }

    int get_element_value(int element) const { return elements_.get_field(element, element_value); }
    int get_next_element(int element) const { return elements_.get_field(element, element_next); }
    int get_prev_element(int element) const { return elements_.get_field(element, element_prev); }
    // Only when elements know their list.
    int get_list_of_element(int element) const { return elements_.get_field(element, element_list); }

private:
    enum Element_field { element_value, element_prev, element_next, element_list };
    enum List_field { list_first, list_last, list_prev, list_next, list_count, list_data_field };

    Index_pool elements_;
    Index_pool lists_;
    int first_list_ = -1;
    bool elements_know_list_;
};

} // namespace Vexa_runtimecore::Geometry
