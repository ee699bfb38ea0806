#pragma once

#include "labeling/engine/Feature_data.h"
#include "labeling/engine/Feature_key.h"
#include "labeling/engine/Feature_recognizer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Extent;
class Label_class_;

// A source of features to label, queried for one label class and one view.
// The features it hands out belong to the class and carry their label text;
// with keys given it considers only those features. It asks the recognizer
// about every feature it considers. `next_feature` clears the record's parts
// before filling it.
template <int Dimension>
class Label_data_source
{
public:
    Label_data_source() = default;
    Label_data_source(const Label_data_source&) = delete;
    Label_data_source& operator=(const Label_data_source&) = delete;
    virtual ~Label_data_source() = default;

    virtual void begin_query(const std::shared_ptr<Label_class_>& label_class,
        const std::shared_ptr<const Extent>& view, const std::vector<Feature_key>& keys,
        const std::shared_ptr<Feature_recognizer>& recognizer)
        = 0;
    virtual bool next_feature(Feature_data<Dimension>& record) = 0;

    // Assigned by the engine when the source is added.
    std::int32_t id = -1;
};

} // namespace Vexa_runtimecore::Labeling
