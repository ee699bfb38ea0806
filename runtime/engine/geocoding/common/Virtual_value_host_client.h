#pragma once

namespace Vexa_runtimecore::Geocoding {

class Virtual_value_host_base;

// Something evaluated against a host it does not own.
class Virtual_value_host_client
{
public:
    virtual ~Virtual_value_host_client() = default;
    virtual void set_host(Virtual_value_host_base* host) { host_ = host; }
    virtual Virtual_value_host_base* get_host() const { return host_; }

protected:
    // The host; a value read before it has one is a broken configuration
    // (internal error, geocoding facility).
    Virtual_value_host_base& host() const;

private:
    Virtual_value_host_base* host_ = nullptr;
};

} // namespace Vexa_runtimecore::Geocoding
