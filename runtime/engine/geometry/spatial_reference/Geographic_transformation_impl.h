#pragma once

#include "geometry/spatial_reference/Geographic_transformation.h"

#include <atomic>

struct pe_geogtran;

namespace Vexa_runtimecore::Geometry {

class Geographic_transformation_impl : public Geographic_transformation
{
public:
    // Owns one engine transformation; the codes of the factory database are
    // looked up once, by whichever thread asks first.
    class Geogtran_wrapper
    {
    public:
        explicit Geogtran_wrapper(pe_geogtran* geogtran);
        ~Geogtran_wrapper();
        Geogtran_wrapper(const Geogtran_wrapper&) = delete;
        Geogtran_wrapper& operator=(const Geogtran_wrapper&) = delete;

        int code() const { return code_; }
        int latest_code();
        int previous_code();
        pe_geogtran* geogtran() const { return geogtran_; }

    private:
        void look_up_codes();

        std::atomic<int> latest_code_ { -1 };
        std::atomic<int> previous_code_ { -1 };
        int code_ = 0;
        pe_geogtran* geogtran_;
    };

    // A fresh step without an engine object.
    Geographic_transformation_impl() = default;
    // Takes ownership of the engine object; forward.
    explicit Geographic_transformation_impl(pe_geogtran* geogtran);

    int get_wkid() const override;
    int get_previous_wkid() const override;
    int get_latest_wkid() const override;
    std::string get_text() const override;
    std::shared_ptr<Geographic_transformation> get_inverse() const override;
    int get_hash() const override { return hash_; }
    bool equals(const Geographic_transformation& other) const override;

    bool is_inverse() const { return inverse_; }
    void set_inverse(bool inverse) { inverse_ = inverse; }
    pe_geogtran* get_pe_geogtran() const { return wrapper_ != nullptr ? wrapper_->geogtran() : nullptr; }

private:
    bool inverse_ = false;
    std::shared_ptr<Geogtran_wrapper> wrapper_;
    int hash_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
