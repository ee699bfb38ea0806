/*
 * Turns a property set into one line of text, so that a test can compare a whole set with a single
 * string.
 */
#pragma once

#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Property_set.h"

#include <cstdio>
#include <string>
#include <vector>

// The values of a property set as "id=value" in list order: booleans as
// true or false, numbers as "%.17g" writes them, texts in single quotes and
// number lists as [a,b].
inline std::string properties_of(const Vexa_runtimecore::Cim_rasterizer::Property_set& set)
{
    namespace Cim = Vexa_runtimecore::Cim_rasterizer;
    // Seventeen significant digits let any double be read back exactly, so 0.1 comes out as
    // 0.10000000000000001. The longest result, sign and three-digit exponent included, has 24
    // characters and fits the buffer.
    const auto number = [](double value) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.17g", value);
        return std::string(digits);
    };
    std::string text;
    for (int i = 0; i < set.get_entry_count(); ++i) {
        const int id = set.get_entry_id(i);
        const Cim::Property* value = set.get(id);
        text += (i > 0 ? " " : "") + std::to_string(id) + "=";
        // A null value fails each cast, as does a type not listed here, and leaves just "id=". A
        // double of 5 reads "5" like the integer; the quotes set the text '5' apart.
        if (auto flag = dynamic_cast<const Cim::Property_val<bool>*>(value)) {
            text += flag->value ? "true" : "false";
        } else if (auto integer = dynamic_cast<const Cim::Property_val<int>*>(value)) {
            text += std::to_string(integer->value);
        } else if (auto real = dynamic_cast<const Cim::Property_val<double>*>(value)) {
            text += number(real->value);
        } else if (auto string = dynamic_cast<const Cim::Property_val<std::string>*>(value)) {
            text += "'" + string->value + "'";
        } else if (auto list = dynamic_cast<const Cim::Property_val<std::vector<double>>*>(value)) {
            text += "[";
            for (std::size_t k = 0; k < list->value.size(); ++k)
                text += (k > 0 ? "," : "") + number(list->value[k]);
            text += "]";
        }
    }
    return text;
}
