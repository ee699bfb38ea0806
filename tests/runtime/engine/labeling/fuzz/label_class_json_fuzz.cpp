// Fuzz entry: the input as a "labelingInfo" entry read into a label class
// with a symbol that steps over its JSON. Only the JSON reader's own errors
// may leave the reading.

#include "labeling/classes/label_class_json.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace Labeling = Vexa_runtimecore::Labeling;

namespace {

// The class holds no state and its answers are constants, so whatever a run finds comes from the
// reading of the label class and not from a symbol.
class Skipping_symbol : public Labeling::Label_symbol_interface
{
public:
    std::shared_ptr<Label_symbol_interface> clone() const override { return std::make_shared<Skipping_symbol>(); }
    // Equality is identity, so a clone never equals its source.
    bool equals(const Label_symbol_interface& other) const override { return &other == this; }
    // Stepping over the children lets any symbol content pass unread, and the parser goes on
    // behind it.
    void read_json(Vexa_runtimecore::Common::JSON_parser& parser) override { parser.skip_children(); }
    bool is_valid() const override { return true; }
    double font_size() const override { return 10; }
    std::string font_family() const override { return {}; }
    std::int32_t horizontal_alignment() const override { return 0; }
    double font_metric_a() const override { return 12; }
    double font_metric_b() const override { return 3; }
    double halo_size_pixels() const override { return 0; }
    std::uint32_t text_color() const override { return 0; }
    Vexa_runtimecore::Geometry::Envelope_2D measure(const std::string&) const override { return {}; }
    std::shared_ptr<const Vexa_runtimecore::Map_renderer::Text_layout> layout_glyphs(const std::string&) const override
    {
        return nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        // The input has no terminating zero, so its size goes along, which also keeps zero bytes
        // inside it.
        const auto label_class = Labeling::create_label_class_from_json(
            std::string(reinterpret_cast<const char*>(data), size), std::make_shared<Skipping_symbol>());
        // A null result is accepted. Otherwise the label text is built without attributes and
        // thrown away: only an exception of another type or a crash counts as a finding.
        if (label_class)
            (void)label_class->label_text({});
    } catch (const Vexa_runtimecore::Common::Exception&) {
    } catch (const std::invalid_argument&) { }
    return 0;
}
