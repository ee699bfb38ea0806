/*
 * Runs the landmark recognizers over a whole leg and merges what they find into the element lists.
 * New items are gathered in separate lists, thinned of duplicates across neighbouring maneuvers,
 * and then appended, so every recognizer sees the maneuver items without landmarks this run has
 * added. The builder turns the style's entries and the network's landmark sources into the
 * recognizers that run later uses.
 */
#include "network_analyst/directions/recognition/Landmarks_recognizer.h"

#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/directions/recognition/Guidance_landmarks_recognizer.h"
#include "network_analyst/directions/recognition/Passage_landmarks_recognizer.h"
#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/network/Network_directions.h"
#include "network_analyst/network/network_enumerations.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/tables/table_lookup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// What is needed to compare one landmark item with the others. The item pointer leads into the
// output lists, so those must not change size while entries are in use; resetting through it
// leaves a null in the list to be erased afterwards.
struct Landmark_entry
{
    std::int32_t ordinal;
    std::string table;
    std::int32_t landmark_id;
    std::int32_t order;
    std::unique_ptr<Recognized_item>* item;
};

// One landmark reported at neighbouring maneuvers is kept once: guidance
// before passage, then the earlier maneuver. Ties keep the order the items
// were made in, so the result is the same on every run.
void remove_duplicates(const std::vector<Recognized_items>& lists, std::vector<Recognized_items>& outputs)
{
    std::vector<Landmark_entry> entries;
    // Counts the elements that have maneuver items, not all elements. If elements 2 and 9 have
    // items and those between have none, their ordinals differ by 1 and they count as neighbours.
    std::int32_t ordinal = 0;
    for (std::size_t e = 0; e < outputs.size(); ++e) {
        for (auto& item : outputs[e]) {
            // Category 11 gets order 32 and category 12 gets 31, so 11 wins wherever on the leg it
            // was found. Another category, or none, gets 0 and loses to both.
            const auto kind = item->get_int(Item_property::category);
            entries.push_back({ ordinal, item->get_text(Item_property::landmark_table).value_or(std::string()),
                item->get_int(Item_property::landmark_id).value_or(-1),
                kind == 11       ? 32
                    : kind == 12 ? 31
                                 : 0,
                &item });
        }
        // The lists must still be without the new landmarks here, or an element that has landmarks
        // alone would count as a maneuver.
        if (!lists[e].empty())
            ++ordinal;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Landmark_entry& a, const Landmark_entry& b) {
        if (a.order != b.order)
            return a.order > b.order;
        return a.ordinal < b.ordinal;
    });
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // An entry already dropped drops nothing itself. With one landmark at ordinals 3, 4 and 5
        // in the same category, 3 removes 4, but 5 is two away from 3 and stays.
        if (!*entries[k].item)
            continue;
        for (std::size_t later = k + 1; later < entries.size(); ++later) {
            // A difference of 0 counts too, so two recognizers reporting one landmark at the same
            // element leave one item.
            const Landmark_entry& other = entries[later];
            if (*other.item && other.table == entries[k].table && other.landmark_id == entries[k].landmark_id
                && std::abs(other.ordinal - entries[k].ordinal) <= 1)
                other.item->reset();
        }
    }
    // Nulls are erased once all comparisons are done, since erasing earlier would shift the items
    // the entries point to.
    for (Recognized_items& output : outputs)
        output.erase(std::remove(output.begin(), output.end(), nullptr), output.end());
}

} // namespace

Landmarks_recognizer::Landmarks_recognizer(std::vector<std::shared_ptr<Landmarks_item_recognizer>> recognizers)
    : recognizers_(std::move(recognizers))
{ }

bool Landmarks_recognizer::run(Recognition_data& data, std::vector<Recognized_items>& lists)
{
    // All recognizers are prepared before any is asked, and all are finished before the merge,
    // which needs none of their leg data.
    for (const auto& recognizer : recognizers_)
        recognizer->prepare(data);
    std::vector<Recognized_items> outputs(lists.size());
    bool any = false;
    for (std::size_t e = 0; e < lists.size(); ++e)
        for (const auto& recognizer : recognizers_)
            any = recognizer->recognize(lists[e], outputs[e]) || any;
    for (const auto& recognizer : recognizers_)
        recognizer->finish();
    // This must come before the append below, because it reads from lists which elements had
    // maneuver items. It keeps at least one item of each landmark, so the value of any still
    // holds.
    remove_duplicates(lists, outputs);
    for (std::size_t e = 0; e < lists.size(); ++e)
        for (auto& item : outputs[e])
            lists[e].push_back(std::move(item));
    return any;
}

std::unique_ptr<Landmarks_recognizer> build_landmarks_recognizer(const std::vector<Landmark_config>& entries,
    const std::vector<Geodatabase::Source_directions>& sources, const std::shared_ptr<Geodatabase::Database>& database,
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference)
{
    // The result points into entries, which outlives its use here. Null means the style has no
    // entry of that type, and then no recognizer of that kind is built.
    const auto first_of = [&](Landmark_recognizer_type type) -> const Landmark_config* {
        for (const Landmark_config& entry : entries)
            if (entry.type == type)
                return &entry;
        return nullptr;
    };
    const Landmark_config* guidance = first_of(Landmark_recognizer_type::eLRTGuidance);
    const Landmark_config* passage = first_of(Landmark_recognizer_type::eLRTPassage);
    const auto source_of = [&](const Geodatabase::Directions_landmark_source& described, const Landmark_config& entry) {
        // A tolerance of 50 is taken as 50 meters. With 0 or less the entry's threshold is
        // converted, so 0.25 miles becomes about 402 meters.
        const double threshold = described.search_tolerance > 0
            ? described.search_tolerance
            : Measured_value(entry.distance_threshold, Geodatabase::miles_units).in_units(Geodatabase::meters_units);
        Landmark_source source(Geodatabase::open_table_by_name(*database, described.feature_class_name),
            described.label_field_name, described.level_field_name, threshold);
        // A reference given by the caller replaces the one the source was constructed with; a null
        // one leaves it in place.
        if (spatial_reference)
            source.spatial_reference = spatial_reference;
        return source;
    };

    std::vector<std::shared_ptr<Landmarks_item_recognizer>> recognizers;
    // The order here is the order the recognizers run in, and so it settles which of two otherwise
    // equal duplicates is kept.
    for (const Geodatabase::Source_directions& source : sources) {
        if (guidance)
            for (const auto& described : source.landmark_maneuver_sources)
                if (described.use_spatial_search)
                    recognizers.push_back(std::make_shared<Guidance_landmarks_recognizer>(
                        source_of(described, *guidance), guidance->string_id));
        if (passage)
            for (const auto& described : source.landmark_event_sources)
                if (described.use_spatial_search)
                    recognizers.push_back(std::make_shared<Passage_landmarks_recognizer>(
                        source_of(described, *passage), passage->string_id));
    }
    return std::make_unique<Landmarks_recognizer>(std::move(recognizers));
}

} // namespace Vexa_runtimecore::Network_analyst
