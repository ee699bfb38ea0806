#pragma once

#include "layers/Feature_set_params.h"
#include "layers/Query_request_token.h"

#include "core/ServiceError.h"
#include "features/FeatureSet.h"

#include <utility>

namespace VexaRuntimeQt {

// The result of one query of a service feature layer on its way from a
// pool thread to the layer's: the set is deleted with the holder unless the
// layer reports it, so a result the layer never sees (it was destroyed, or
// the request was cancelled) leaks nothing.
struct Pending_query_result
{
    Pending_query_result(Feature_set_params params, Query_request_token token)
        : params(params)
        , token(std::move(token))
    { }
    ~Pending_query_result() { delete set; }

    Pending_query_result(const Pending_query_result&) = delete;
    Pending_query_result& operator=(const Pending_query_result&) = delete;

    // Handed over to the receiver of a completion signal.
    FeatureSet* take() { return std::exchange(set, nullptr); }

    Feature_set_params params;
    Query_request_token token;
    FeatureSet* set = nullptr;
    ServiceError error;
};

} // namespace VexaRuntimeQt
