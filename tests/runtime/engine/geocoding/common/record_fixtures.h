/*
 * Serves locator records, fields and rows from memory, so that a test can decide exactly which
 * texts and shapes exist. A Table_row reads the texts of its Table_record once, while it is
 * constructed, and hands out Text_field objects that point into the row's own copies. Records
 * bound later through set_record are only logged; they change neither the fields nor the shape the
 * row returns.
 */
#pragma once

// Small records and rows of the locator data for the tests of values and
// candidates: field texts by index, an optional shape, and a log of the
// bindings a row received.

#include "geocoding/common/Data_field.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Virtual_row.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace geocoding_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// A missing text or shape is reported as false and leaves the caller's variable untouched. Indexes
// may have gaps, since the texts are kept in a map.
class Table_record : public Geocoding::Database_record
{
public:
    Table_record(std::int32_t id, std::map<std::int32_t, std::u16string> texts,
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> shape = nullptr)
        : id_(id)
        , texts_(std::move(texts))
        , shape_(std::move(shape))
    { }
    std::int32_t get_record_id() override { return id_; }
    bool get_field_text(std::int32_t index, std::u16string& text) override
    {
        const auto found = texts_.find(index);
        if (found == texts_.end())
            return false;
        text = found->second;
        return true;
    }
    bool get_geometry(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry) override
    {
        if (!shape_)
            return false;
        // The caller receives the record's own shape, not a copy, so changes made to it show in
        // the record too.
        geometry = shape_;
        return true;
    }

private:
    std::int32_t id_;
    std::map<std::int32_t, std::u16string> texts_;
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> shape_;
};

// The field does not own its text: the string must outlive the field and its clones, which share
// the pointer. A null pointer means no text, which differs from an empty text. A clone starts with
// tag 0, not with the tag of its source.
class Text_field : public Geocoding::Data_field
{
public:
    Text_field(std::string name, const std::u16string* text)
        : name_(std::move(name))
        , text_(text)
    { }
    void get_name(std::string& name) override { name = name_; }
    bool get_text(std::u16string& text) override
    {
        if (!text_)
            return false;
        text = *text_;
        return true;
    }
    bool get_number(const std::u16string*, const Geocoding::Variant&, double&) override { return false; }
    std::int32_t get_tag() override { return tag_; }
    void set_tag(std::int32_t tag) override { tag_ = tag; }
    void notify() override { }
    std::unique_ptr<Geocoding::Data_field> clone() const override { return std::make_unique<Text_field>(name_, text_); }

private:
    std::string name_;
    const std::u16string* text_;
    std::int32_t tag_ = 0;
};

// A row over one table record: its fields are the record's texts 0..n-1; it
// logs each set_record it receives (the record's id, or -1 for none).
class Table_row : public Geocoding::Virtual_row, public Geocoding::Database_record
{
public:
    explicit Table_row(std::shared_ptr<Table_record> record, std::uint32_t field_count = 0)
        : record_(std::move(record))
    {
        // Two loops are needed: growing texts_ may move its strings, so their addresses are taken
        // only after the last one is in place. An index without text still gets an empty string,
        // which keeps both vectors in step.
        for (std::uint32_t i = 0; i < field_count; ++i) {
            texts_.emplace_back();
            has_text_.push_back(record_->get_field_text(static_cast<std::int32_t>(i), texts_.back()));
        }
        for (std::uint32_t i = 0; i < field_count; ++i)
            fields_.emplace_back("field" + std::to_string(i), has_text_[i] ? &texts_[i] : nullptr);
    }
    std::uint32_t get_field_count() override { return static_cast<std::uint32_t>(fields_.size()); }
    // An index past the last field throws std::out_of_range.
    Geocoding::Data_field* get_field(std::uint32_t index) override { return &fields_.at(index); }
    void set_record(std::shared_ptr<Geocoding::Database_record> record, Geocoding::Property_set* source) override
    {
        bindings.push_back(record ? record->get_record_id() : -1);
        sources.push_back(source);
    }
    bool get_geometry(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry) override
    {
        // Counted before the record answers, so requests for a missing shape are included.
        ++geometry_requests;
        return record_->get_geometry(geometry);
    }
    void set_input_geometry(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>) override { }

    std::int32_t get_record_id() override { return record_->get_record_id(); }
    bool get_field_text(std::int32_t index, std::u16string& text) override
    {
        return record_->get_field_text(index, text);
    }

    // Entry i of bindings and entry i of sources belong to the same set_record call.
    std::vector<std::int32_t> bindings;
    std::vector<Geocoding::Property_set*> sources;
    int geometry_requests = 0;

private:
    std::shared_ptr<Table_record> record_;
    std::vector<std::u16string> texts_;
    std::vector<bool> has_text_;
    std::vector<Text_field> fields_;
};

} // namespace geocoding_test
