/*
 * Keeps the kind fixed at construction and supplies the empty text that concrete collections
 * override.
 */
#include "routing/NA_features_impl.h"

namespace VexaRuntimeQt {

NA_features_impl::NA_features_impl(int kind, QObject* parent)
    : Object_impl(parent)
    , kind_(kind)
{ }

NA_features_impl::~NA_features_impl() = default;

QString NA_features_impl::to_json() const
{
    return QString();
}

} // namespace VexaRuntimeQt
