/*
 * Stands in for a stored relationship in tests by serving id lists held in memory. Each call to
 * ids gives a new browser with its own copy of the list, so callers iterate independently and the
 * browser does not depend on the relationship's lifetime. Ids come out unsorted and with repeats.
 */
#pragma once

#include "geocoding/search/Relationship.h"
#include "geocoding/search/Search_browser_simple.h"

#include <stdexcept>
#include <vector>

namespace geocoding_test {

// A relationship over lists in memory: key k gives lists[k] in stored order.
class Vector_relationship : public Vexa_runtimecore::Geocoding::Relationship
{
public:
    explicit Vector_relationship(std::vector<std::vector<std::uint32_t>> lists, std::uint32_t field = 0)
        : lists_(std::move(lists))
        , field_(field)
    { }
    std::uint32_t key_count() override { return static_cast<std::uint32_t>(lists_.size()); }
    std::shared_ptr<Vexa_runtimecore::Geocoding::Search_browser> ids(std::uint32_t key) override
    {
        auto browser = std::make_shared<Stored_order>();
        // A key past the last list gives an empty browser, not an exception; field_position, by
        // contrast, throws for a bad index.
        if (key < lists_.size())
            browser->ids = lists_[key];
        return browser;
    }
    std::uint32_t field_count() override { return 1; }
    std::uint32_t field_position(std::uint32_t i) override
    {
        if (i >= 1)
            throw std::out_of_range("Field position is out of range");
        return field_;
    }

private:
    // Ids in stored order, repeats kept.
    struct Stored_order : Vexa_runtimecore::Geocoding::Search_browser
    {
        std::vector<std::uint32_t> ids;
        std::size_t position = 0;
        void reset() override { position = 0; }
        bool next(Vexa_runtimecore::Geocoding::Search_result_item& item) override
        {
            if (position >= ids.size())
                return false;
            // Each id is delivered as not exact and with score 0.0, whatever the item held before.
            item = { ids[position++], false, 0.0 };
            return true;
        }
        bool has_items() const override { return !ids.empty(); }
        void clone(std::shared_ptr<Vexa_runtimecore::Geocoding::Search_browser>& out) const override
        {
            // Only the ids are copied, so a clone starts at the beginning even when its source is
            // part-way through.
            auto copy = std::make_shared<Stored_order>();
            copy->ids = ids;
            out = copy;
        }
    };
    std::vector<std::vector<std::uint32_t>> lists_;
    std::uint32_t field_;
};

} // namespace geocoding_test
