/*
 * Computes a candidate's output fields, properties and shape on demand, and orders candidates by
 * rank. Unless the candidate is self-contained, a computation first hands its record and itself to
 * the preparer, then asks the field provider for the result, and finally clears the preparer
 * again. The shape is computed once and kept, and the coordinates are read from it. Stored
 * attributes take precedence over the computed properties.
 */
#include "geocoding/common/Candidate.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Data_field.h"
#include "geocoding/common/Virtual_row.h"
#include "geocoding/common/text_fold.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

constexpr std::string_view component_score_prefix = "component_score.";

[[noreturn]] void throw_internal_error()
{
    throw Common::Internal_error_exception({}, Common::facility_geocoding);
}

// Binds the candidate's preparer for one computation and unbinds it when the
// computation ends, also by an exception.
class Preparer_binding
{
public:
    // Holds a reference, so the candidate must outlive the binding; copying is disabled so that
    // one binding unbinds once.
    explicit Preparer_binding(Candidate& candidate)
        : candidate_(candidate)
    {
        candidate_.bind_preparer();
    }
    ~Preparer_binding() { candidate_.unbind_preparer(); }
    Preparer_binding(const Preparer_binding&) = delete;
    Preparer_binding& operator=(const Preparer_binding&) = delete;

private:
    Candidate& candidate_;
};

// The score in percent, rounded half up to two decimals.
double percent_to_two_decimals(double fraction)
{
    // For example, 0.98766 becomes 9876.6, then 9877.1 with the half added, is floored to 9877 and
    // gives 98.77.
    return std::floor(fraction * 10000 + 0.5) / 100;
}

} // namespace

bool Candidate::get_value(std::int32_t index, Variant& value)
{
    // Declared at function scope so that the preparer stays bound until the field or shape has
    // been fetched.
    std::optional<Preparer_binding> binding;
    if (!self_contained_)
        binding.emplace(*this);
    if (!field_provider_)
        throw_internal_error();
    if (index == -1) {
        std::shared_ptr<Geometry::Geometry> shape;
        const bool found = field_provider_->get_geometry(shape);
        value = Variant(std::move(shape));
        return found;
    }
    if (index < 0 || static_cast<std::uint32_t>(index) >= field_provider_->get_field_count())
        throw std::out_of_range("Field index is out of range");
    std::u16string text;
    const bool found = field_provider_->get_field(static_cast<std::uint32_t>(index))->get_text(text);
    // The value is replaced even when the field reports nothing found, so callers should go by the
    // returned flag.
    value = Variant(std::move(text));
    return found;
}

const Variant& Candidate::get_value_ref(std::int32_t /*index*/)
{
    // Values are computed rather than stored, so there is nothing to refer to; get_value is the
    // way to read them.
    return shared_empty_variant();
}

bool Candidate::get_property(const std::string& key, Variant& value)
{
    // An attribute stored under "X", for instance, hides the coordinate computed below.
    if (attributes_.get_property(key, value))
        return true;
    if (starts_with_ignoring_ascii_case(key, component_score_prefix)) {
        const std::string_view component = std::string_view(key).substr(component_score_prefix.size());
        // A component without a score still answers true, with an empty value. If a name was added
        // twice, the first entry wins.
        value = Variant();
        for (const Component_score& entry : component_scores_) {
            if (equal_ignoring_ascii_case(entry.name, component)) {
                value = Variant(percent_to_two_decimals(entry.score));
                break;
            }
        }
        return true;
    }
    if (equal_ignoring_ascii_case(key, "Shape"))
        return false;
    if (equal_ignoring_ascii_case(key, "Match_addr")) {
        value = Variant(match_address_);
        return true;
    }
    if (equal_ignoring_ascii_case(key, "Score")) {
        value = Variant(score_ * 100);
        return true;
    }
    const char* const coordinate_keys[] = { "X", "Y", "Z" };
    for (int selector = 0; selector < 3; ++selector) {
        if (equal_ignoring_ascii_case(key, coordinate_keys[selector])) {
            value = Variant(get_coordinate(selector));
            return true;
        }
    }
    return true;
}

void Candidate::set_property(const std::string& key, Variant&& value)
{
    // These two keys go to their members and not to the attributes, where a stored copy would hide
    // the member on later reads.
    if (equal_ignoring_ascii_case(key, "Match_addr"))
        match_address_ = value.to_wstring();
    else if (equal_ignoring_ascii_case(key, "Score"))
        score_ = value.to_double();
    else
        attributes_.set_property(key, std::move(value));
}

void Candidate::set_property(const std::string& key, const Variant& value)
{
    set_property(key, Variant(value));
}

void Candidate::get_property_names(std::vector<std::string>& names)
{
    attributes_.get_property_names(names);
}

void Candidate::add_component_score(std::string name, double score)
{
    component_scores_.push_back({ std::move(name), score });
}

const Geometry::Geometry& Candidate::kept_shape()
{
    // A shape given through set_shape is also found here, and then neither preparer nor provider
    // is needed.
    if (!shape_) {
        std::optional<Preparer_binding> binding;
        if (!self_contained_) {
            if (!preparer_)
                throw_internal_error();
            binding.emplace(*this);
        }
        if (!field_provider_)
            throw_internal_error();
        std::shared_ptr<Geometry::Geometry> shape;
        field_provider_->get_geometry(shape);
        if (!shape)
            throw_internal_error();
        // Assigned only after success, so a failed computation leaves nothing behind and the next
        // request tries again.
        shape_ = std::move(shape);
    }
    return *shape_;
}

std::shared_ptr<Geometry::Geometry> Candidate::get_shape()
{
    // The caller gets its own clone and can change it without disturbing the kept shape.
    return std::shared_ptr<Geometry::Geometry>(kept_shape().clone());
}

double Candidate::get_coordinate(int selector)
{
    // Checked first, so a bad selector fails before any shape is computed.
    if (selector < 0 || selector > 2)
        throw std::invalid_argument("Coordinate ID is not valid");
    const Geometry::Geometry& shape = kept_shape();
    const auto* point = dynamic_cast<const Geometry::Point*>(&shape);
    if (!(shape.get_type() & Geometry::Geometry_kind::point_like) || !point)
        return 0;
    return selector == 0 ? point->get_x() : selector == 1 ? point->get_y() : point->get_z();
}

void Candidate::add_sub_candidate(std::shared_ptr<Candidate> candidate)
{
    sub_candidates_.push_back(std::move(candidate));
}

const std::shared_ptr<Candidate>& Candidate::get_sub_candidate(std::size_t index) const
{
    if (index >= sub_candidates_.size())
        throw std::out_of_range("Candidate index is out of range");
    return sub_candidates_[index];
}

void Candidate::bind_preparer()
{
    bind_preparer(record_);
}

void Candidate::bind_preparer(std::shared_ptr<Database_record> record)
{
    if (preparer_)
        preparer_->set_record(std::move(record), this);
}

void Candidate::unbind_preparer()
{
    // Clears both pointers, so the preparer, which the candidate does not own, keeps no reference
    // to it between computations.
    if (preparer_)
        preparer_->set_record(nullptr, nullptr);
}

bool candidate_precedes(const Candidate& a, const Candidate& b, bool ascending_value)
{
    if (a.get_score() != b.get_score())
        return a.get_score() > b.get_score();
    // With the flag false, values 5 and 3 compare as false == false, so the 5 comes first. Equal
    // values never reach this line, which keeps the order strict as sorting requires.
    if (a.get_numeric_value() != b.get_numeric_value())
        return ascending_value == (a.get_numeric_value() < b.get_numeric_value());
    // char16_t compares as an unsigned 16-bit number.
    return a.get_match_address() < b.get_match_address();
}

} // namespace Vexa_runtimecore::Geocoding
