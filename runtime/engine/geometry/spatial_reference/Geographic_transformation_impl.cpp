/*
 * Wraps a datum shift of the projection engine as an immutable, shareable step. The two factories
 * check their input, obtain an engine object and hand it to a Geogtran_wrapper, which frees it at
 * the end. Steps hold the wrapper by shared pointer, so a step and its inverse use one engine
 * object and one set of looked-up codes and differ only in a direction flag.
 */
#include "geometry/spatial_reference/Geographic_transformation_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/database/pe_code_change.h"
#include "projection/objects/pe_geogtran.h"

namespace Vexa_runtimecore::Geometry {

// Code 0 stands for an object without a usable code: one of another kind, or one whose code is
// negative.
Geographic_transformation_impl::Geogtran_wrapper::Geogtran_wrapper(pe_geogtran* geogtran)
    : geogtran_(geogtran)
{
    if (pe_object_is(geogtran, PE_TYPE_GEOGTRAN) && geogtran->code >= 0)
        code_ = geogtran->code;
}

Geographic_transformation_impl::Geogtran_wrapper::~Geogtran_wrapper()
{
    if (geogtran_ != nullptr)
        pe_geogtran_free(geogtran_);
}

// Uses -1 in latest_code_ as "not looked up yet". Without a positive code nothing is stored, so
// both accessors go on returning -1.
void Geographic_transformation_impl::Geogtran_wrapper::look_up_codes()
{
    if (latest_code_.load(std::memory_order_acquire) != -1 || code_ <= 0)
        return;
    // The change record: the previous (old) code first, the latest second.
    pe_code_change_result previous {};
    pe_code_change_result latest {};
    // Without a change record both codes stay the step's own; with one, a negative entry is turned
    // into 0.
    int latest_value = code_;
    int previous_value = code_;
    if (pe_code_change_info(PE_TYPE_GEOGTRAN, code_, &previous, &latest) == 0) {
        latest_value = latest.code < 0 ? 0 : latest.code;
        previous_value = previous.code < 0 ? 0 : previous.code;
    }
    // Every thread finds the same codes: the order of the two stores does
    // not matter.
    previous_code_.store(previous_value, std::memory_order_release);
    // Stored last because the early return above tests this value: a thread that sees it set also
    // sees previous_code_.
    latest_code_.store(latest_value, std::memory_order_release);
}

int Geographic_transformation_impl::Geogtran_wrapper::latest_code()
{
    look_up_codes();
    return latest_code_.load(std::memory_order_acquire);
}

int Geographic_transformation_impl::Geogtran_wrapper::previous_code()
{
    look_up_codes();
    return previous_code_.load(std::memory_order_acquire);
}

Geographic_transformation_impl::Geographic_transformation_impl(pe_geogtran* geogtran)
    : wrapper_(std::make_shared<Geogtran_wrapper>(geogtran))
{
    // Needs wrapper_ in place, since the text is read through it. The direction is not in the
    // hash, so a step and its inverse share one.
    hash_ = hash_text(get_text());
}

std::shared_ptr<Geographic_transformation> Geographic_transformation::create(int id, bool inverse)
{
    if (id < 1)
        throw_invalid_argument("ID <= 0");
    auto* geogtran = static_cast<pe_geogtran*>(pe_factory_create_geogtran(id));
    if (geogtran == nullptr)
        throw_invalid_argument("!geog_tran");
    auto step = std::make_shared<Geographic_transformation_impl>(geogtran);
    // Direction is set before the step is handed out; the public interface has no way to change it
    // later.
    step->set_inverse(inverse);
    return step;
}

std::shared_ptr<Geographic_transformation> Geographic_transformation::create_from_text(
    const std::string& text, bool inverse)
{
    if (text.empty())
        throw_invalid_argument("text.size() == 0");
    pe_geogtran* geogtran = pe_geogtran_from_string_errext(text.c_str(), nullptr);
    if (geogtran == nullptr)
        throw_invalid_argument("!geog_tran");
    auto step = std::make_shared<Geographic_transformation_impl>(geogtran);
    step->set_inverse(inverse);
    return step;
}

int Geographic_transformation_impl::get_wkid() const
{
    return wrapper_ != nullptr ? wrapper_->code() : 0;
}

int Geographic_transformation_impl::get_previous_wkid() const
{
    return wrapper_ != nullptr ? wrapper_->previous_code() : 0;
}

int Geographic_transformation_impl::get_latest_wkid() const
{
    return wrapper_ != nullptr ? wrapper_->latest_code() : 0;
}

std::string Geographic_transformation_impl::get_text() const
{
    pe_geogtran* geogtran = get_pe_geogtran();
    if (geogtran == nullptr)
        return {};
    char text[PE_BUFFER_MAX];
    // Leaves an empty string should the engine write nothing.
    text[0] = '\0';
    pe_geogtran_to_string(geogtran, nullptr, 0, PE_BUFFER_MAX, text);
    return text;
}

std::shared_ptr<Geographic_transformation> Geographic_transformation_impl::get_inverse() const
{
    // The copy shares the wrapper, so no engine object is duplicated, and inverting twice gives an
    // equal step.
    auto inverse = std::make_shared<Geographic_transformation_impl>(*this);
    inverse->inverse_ = !inverse_;
    return inverse;
}

bool Geographic_transformation_impl::equals(const Geographic_transformation& other) const
{
    auto* impl = dynamic_cast<const Geographic_transformation_impl*>(&other);
    if (impl == nullptr)
        return false;
    // A shared positive code settles identity without comparing parameters. Code 0 is left out, as
    // unrelated steps made from text can both have it.
    if (get_wkid() > 0 && impl->get_wkid() == get_wkid())
        return inverse_ == impl->inverse_;
    // Different codes can still describe the same shift. A step without an engine object equals
    // nothing, not even itself.
    if (impl->get_pe_geogtran() != nullptr && get_pe_geogtran() != nullptr
        && pe_geogtran_equal(get_pe_geogtran(), impl->get_pe_geogtran()) == 1)
        return inverse_ == impl->inverse_;
    return false;
}

} // namespace Vexa_runtimecore::Geometry
