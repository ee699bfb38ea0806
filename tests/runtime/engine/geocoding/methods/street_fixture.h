/*
 * Builds street candidates in memory, so that tests can run methods on them without a locator's
 * data. street_candidate wraps a shape and a list of texts in a Street_row and makes that row the
 * candidate's field provider; polyline supplies the shape. A field is found by its position in the
 * list, so the order of the texts has to agree with the field index map the method was configured
 * with.
 */
#pragma once

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Data_field.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_row.h"

#include "geometry/multi_vertex/Polyline.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geocoding::Testing {

// A street feature as the locator data hands it to a method: field texts by
// index and a shape.
class Street_row final : public Virtual_row
{
public:
    Street_row(std::shared_ptr<Geometry::Geometry> shape, std::vector<std::u16string> texts)
        : shape_(std::move(shape))
    {
        // The loop takes references into the constructor's own copy of the list, so the texts can
        // be moved out of it.
        for (auto& text : texts)
            fields_.push_back(std::make_unique<Text_field>(std::move(text)));
    }
    std::uint32_t get_field_count() override { return static_cast<std::uint32_t>(fields_.size()); }
    // The index is not checked and must be below get_field_count(). The row keeps ownership of the
    // field it returns.
    Data_field* get_field(std::uint32_t index) override { return fields_[index].get(); }
    void set_record(std::shared_ptr<Database_record>, Property_set*) override { }
    // A row without a shape returns false and leaves the output null. Otherwise the caller shares
    // the row's shape and does not get a copy.
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override
    {
        geometry = shape_;
        return shape_ != nullptr;
    }
    void set_input_geometry(std::shared_ptr<Geometry::Geometry>) override { }

private:
    class Text_field final : public Data_field
    {
    public:
        explicit Text_field(std::u16string text)
            : text_(std::move(text))
        { }
        void get_name(std::string& name) override { name.clear(); }
        bool get_text(std::u16string& text) override
        {
            text = text_;
            return true;
        }
        bool get_number(const std::u16string*, const Variant&, double&) override { return false; }
        std::int32_t get_tag() override { return tag_; }
        void set_tag(std::int32_t tag) override { tag_ = tag; }
        void notify() override { }
        // The copy takes the text but not the tag, which starts again at 0.
        std::unique_ptr<Data_field> clone() const override { return std::make_unique<Text_field>(text_); }

    private:
        std::u16string text_;
        std::int32_t tag_ = 0;
    };

    std::shared_ptr<Geometry::Geometry> shape_;
    std::vector<std::unique_ptr<Data_field>> fields_;
};

// Needs at least one vertex, because front() is read without a check. The order of the vertices
// sets the direction of the street, and with it which side is left.
inline std::shared_ptr<Geometry::Polyline> polyline(const std::vector<std::pair<double, double>>& vertices)
{
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(vertices.front().first, vertices.front().second);
    for (std::size_t i = 1; i < vertices.size(); ++i)
        line->line_to(vertices[i].first, vertices[i].second);
    return line;
}

inline std::shared_ptr<Candidate> street_candidate(
    std::shared_ptr<Geometry::Geometry> shape, std::vector<std::u16string> texts, const char16_t* address = u"")
{
    auto street = std::make_shared<Candidate>();
    street->set_field_provider(std::make_shared<Street_row>(std::move(shape), std::move(texts)));
    street->set_self_contained(true);
    street->set_match_address(address);
    return street;
}

} // namespace Vexa_runtimecore::Geocoding::Testing
