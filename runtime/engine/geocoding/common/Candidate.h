#pragma once

#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Value_buffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

class Database_record;
class Virtual_row;

// The score of one matched address component, as a fraction of 1.
struct Component_score
{
    std::string name;
    double score = 0;
};

// One possible answer to a request. Its property face answers "Score",
// "Match_addr", "X", "Y", "Z", "component_score.<name>" (keys without regard to
// case) and its stored attributes, which come first; its value face gives the
// output fields of its field provider by position (-1 the shape).
//
// "Score" reads the score times 100 but is stored unscaled, so writing back a
// value that was read multiplies the score by 100. Configurations written for
// that behaviour rely on it; it is kept as published.
class Candidate : public Value_buffer, public Property_set
{
public:
    using Property_set::set_property;

    // Value face.
    std::uint32_t get_count() override { return 0; }
    // Internal error (geocoding facility) without a field provider;
    // "Field index is out of range" past the provider's fields.
    bool get_value(std::int32_t index, Variant& value) override;
    const Variant& get_value_ref(std::int32_t index) override;

    // Property face.
    bool get_property(const std::string& key, Variant& value) override;
    void set_property(const std::string& key, Variant&& value) override;
    void set_property(const std::string& key, const Variant& value) override;
    // The attribute keys only.
    void get_property_names(std::vector<std::string>& names) override;

    std::shared_ptr<Database_record> get_record() const { return record_; }
    void set_record(std::shared_ptr<Database_record> record) { record_ = std::move(record); }
    const std::shared_ptr<Virtual_row>& get_field_provider() const { return field_provider_; }
    void set_field_provider(std::shared_ptr<Virtual_row> provider) { field_provider_ = std::move(provider); }
    // Not owned; bound to the candidate while its values are computed.
    void set_preparer(Virtual_row* preparer) { preparer_ = preparer; }

    const std::vector<Component_score>& get_component_scores() const { return component_scores_; }
    void add_component_score(std::string name, double score);
    const std::u16string& get_match_address() const { return match_address_; }
    void set_match_address(std::u16string address) { match_address_ = std::move(address); }
    double get_score() const { return score_; }
    void set_score(double score) { score_ = score; }
    double get_numeric_value() const { return numeric_value_; }
    void set_numeric_value(double value) { numeric_value_ = value; }
    bool is_self_contained() const { return self_contained_; }
    void set_self_contained(bool self_contained) { self_contained_ = self_contained; }

    // A copy of the shape, computed by the field provider on first request and
    // kept; internal error when none results (or, unless self-contained, when
    // there is no preparer to bind).
    std::shared_ptr<Geometry::Geometry> get_shape();
    // The kept shape itself, computed the same way: orderings compare
    // candidates many times and must not copy it for each comparison.
    const Geometry::Geometry& kept_shape();
    // Keeps the shape in place of the one the field provider would compute:
    // a candidate moved to the nearest point of its feature.
    void set_shape(std::shared_ptr<Geometry::Geometry> shape) { shape_ = std::move(shape); }
    // 0 x, 1 y, 2 z of a point shape, 0 for other shapes; another selector
    // fails with "Coordinate ID is not valid" (invalid_argument).
    double get_coordinate(int selector);

    void add_sub_candidate(std::shared_ptr<Candidate> candidate);
    std::size_t get_sub_candidate_count() const { return sub_candidates_.size(); }
    // "Candidate index is out of range" (out_of_range) at or past the end.
    const std::shared_ptr<Candidate>& get_sub_candidate(std::size_t index) const;

    // Binds the preparer to (the candidate's record or the given one, this
    // candidate's property face); nothing without a preparer.
    void bind_preparer();
    void bind_preparer(std::shared_ptr<Database_record> record);
    void unbind_preparer();

private:
    Property_set_impl attributes_;
    std::shared_ptr<Database_record> record_;
    std::shared_ptr<Virtual_row> field_provider_;
    Virtual_row* preparer_ = nullptr;
    std::vector<Component_score> component_scores_;
    std::u16string match_address_;
    double score_ = 0;
    double numeric_value_ = 0;
    bool self_contained_ = false;
    std::shared_ptr<Geometry::Geometry> shape_;
    std::vector<std::shared_ptr<Candidate>> sub_candidates_;
};

// The order of a request's candidates: the higher score first, then the
// numeric value (ascending or descending by the flag), then the match address
// by unsigned 16-bit code units, a text before its extensions.
bool candidate_precedes(const Candidate& a, const Candidate& b, bool ascending_value);

} // namespace Vexa_runtimecore::Geocoding
