#pragma once

#include <memory>

namespace Vexa_runtimecore::Geodatabase {

// A symbol with the drawing form it was last converted to. The form is
// made by the drawing code, which belongs to the map area; here it is
// opaque and only dropped when the symbol changes.
class Symbol
{
public:
    virtual ~Symbol() = default;

    bool has_drawing_form() const { return drawing_form_ != nullptr || drawing_resources_ != nullptr; }
    void set_drawing_form(std::shared_ptr<const void> form, std::shared_ptr<const void> resources)
    {
        drawing_form_ = std::move(form);
        drawing_resources_ = std::move(resources);
    }
    // The next draw converts the symbol again.
    virtual void drop_drawing_form()
    {
        drawing_form_.reset();
        drawing_resources_.reset();
    }

protected:
    Symbol() = default;
    Symbol(const Symbol&) = default;
    Symbol& operator=(const Symbol&) = default;

private:
    std::shared_ptr<const void> drawing_form_;
    std::shared_ptr<const void> drawing_resources_;
};

} // namespace Vexa_runtimecore::Geodatabase
