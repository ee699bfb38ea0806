#pragma once

#include "cim_rasterizer/model/Property.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker;

// Named values that replace a text, a marker or a rotation for one drawing.
class Overrides
{
public:
    enum Kind : int {
        text = -1,
        marker = 1,
        symbol_rotation = 2,
        marker_rotation = 3,
    };

    struct Entry
    {
        // The primitive name of a layer or marker; empty for the whole symbol.
        std::string name;
        int kind = 0;
        std::unique_ptr<Property> value;
    };

    static std::shared_ptr<Overrides> create() { return std::make_shared<Overrides>(); }

    // Each setter rewrites every earlier entry of the same name and kind with
    // the new value and then appends one more entry.
    void set_double(std::string_view name, int kind, double value);
    void set_text(std::string_view name, std::string text);
    void set_marker(std::string_view name, std::shared_ptr<Marker> marker);

    // The first entry of that name and kind, or null.
    const Property* find(std::string_view name, int kind) const;
    int get_entry_count() const { return static_cast<int>(entries_.size()); }
    const Entry& get_entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

    std::shared_ptr<Overrides> clone() const;

private:
    // `make` gives a new holder of the value each time it is called.
    template <typename Make>
    void set(std::string_view name, int kind, const Make& make);

    std::vector<Entry> entries_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
