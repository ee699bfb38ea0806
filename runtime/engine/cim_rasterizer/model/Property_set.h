#pragma once

#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Property_value.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

// A kind code and numbered values, at most one per id, in the order the ids
// were first set. Effects, placements and alignments derive from it; the
// meaning of each id is fixed per kind by the JSON property tables.
class Property_set
{
public:
    Property_set() = default;
    Property_set(const Property_set&) = delete;
    Property_set& operator=(const Property_set&) = delete;
    virtual ~Property_set() = default;

    // A new, empty set of the same class.
    virtual std::unique_ptr<Property_set> new_instance() const;

    // Replaces the value of `id` in place, or appends it.
    void set(int id, std::unique_ptr<Property> property);
    void set_bool(int id, bool value);
    void set_int(int id, int value);
    void set_double(int id, double value);
    void set_string(int id, std::string text);
    void set_vector(int id, std::vector<double> values);

    // The value of `id`; false, 0, 0.0 or an empty list when the id is absent
    // or holds a value of another kind.
    bool get_bool(int id) const;
    int get_int(int id) const;
    double get_double(int id) const;
    std::vector<double> get_vector(int id) const;
    // The holder of `id`, or null.
    const Property* get(int id) const;
    int get_entry_count() const { return static_cast<int>(entries_.size()); }
    int get_entry_id(int index) const { return entries_.at(static_cast<std::size_t>(index)).first; }

    // Takes this set's type and name and a clone of each of its values; the
    // target's other ids stay.
    void copy_to(Property_set& target) const;
    // A set of the same class holding clones of the values.
    std::unique_ptr<Property_set> clone() const;

    int type = -1;
    std::string name;

private:
    void put(int id, Property_value value);
    template <typename T>
    T value_of(int id) const;

    std::vector<std::pair<int, Property_value>> entries_;
};

// The clone of a set of a derived class, typed as that class.
template <typename Derived>
std::unique_ptr<Derived> clone_as(const Derived& source)
{
    return std::unique_ptr<Derived>(static_cast<Derived*>(source.Property_set::clone().release()));
}

// The clone of a set of a final class in a shared pointer: one allocation
// for the set and its count, where clone would make two.
template <typename Derived>
std::shared_ptr<Derived> shared_clone_of(const std::shared_ptr<Derived>& source)
{
    static_assert(std::is_final_v<Derived>, "a set of a derived class must clone through new_instance");
    if (!source)
        return nullptr;
    auto copy = std::make_shared<Derived>();
    source->copy_to(*copy);
    return copy;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
