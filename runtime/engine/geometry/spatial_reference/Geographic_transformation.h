#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {

// One datum shift between two geographic systems, applied forwards or
// backwards; immutable once made and shared.
class Geographic_transformation
{
public:
    virtual ~Geographic_transformation() = default;

    // "ID <= 0" below 1, "!geog_tran" for a code the factory does not know.
    static std::shared_ptr<Geographic_transformation> create(int id, bool inverse);
    // "text.size() == 0", or "!geog_tran" for text the engine cannot read.
    static std::shared_ptr<Geographic_transformation> create_from_text(const std::string& text, bool inverse);

    virtual int get_wkid() const = 0;
    virtual int get_previous_wkid() const = 0;
    virtual int get_latest_wkid() const = 0;
    virtual std::string get_text() const = 0;
    virtual std::shared_ptr<Geographic_transformation> get_inverse() const = 0;
    virtual int get_hash() const = 0;
    // The same step in the same direction.
    virtual bool equals(const Geographic_transformation& other) const = 0;
};

} // namespace Vexa_runtimecore::Geometry
