#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Envelope;
}

namespace Vexa_runtimecore::Geocoding {

class Dictionary;
class Dictionary_l2;
class Geometry_storage;
class Relationship;
class Relationship_reverse;
struct Data_manager_parameters;

// The loaded parts of a local locator's data, by kind and index. Getters
// take an index below the matching count.
class Data_manager
{
public:
    virtual ~Data_manager() = default;

    virtual void notify_dictionaries() = 0;
    // The type code of the configuration field's ".FLD" type name; 0 when
    // the field list has no such field.
    virtual std::uint8_t get_field_type(std::int32_t index) = 0;
    virtual std::int32_t get_dictionary_count() = 0;
    virtual std::shared_ptr<Dictionary> get_dictionary(std::int32_t index) = 0;
    virtual std::int32_t get_relationship_count() = 0;
    virtual std::shared_ptr<Relationship> get_relationship(std::int32_t index) = 0;
    virtual std::int32_t get_l2_dictionary_count() = 0;
    virtual std::shared_ptr<Dictionary_l2> get_l2_dictionary(std::int32_t index) = 0;
    virtual std::int32_t get_geometry_storage_count() = 0;
    virtual std::shared_ptr<Geometry_storage> get_geometry_storage(std::int32_t index) = 0;
    virtual std::int32_t get_reverse_relationship_count() = 0;
    virtual std::shared_ptr<Relationship_reverse> get_reverse_relationship(std::int32_t index) = 0;
    // The first geometry storage's extent, else the ".BOUNDS" envelope, else null.
    virtual std::shared_ptr<Geometry::Envelope> get_extent() = 0;
    virtual void initialize(const Data_manager_parameters& parameters) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
