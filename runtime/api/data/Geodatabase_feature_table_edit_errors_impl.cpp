/*
 * Sorts reported edit errors into a feature list and an attachment list, each in call order; an
 * error whose isEmpty() is true is dropped, while a repeated one is kept again.
 */
#include "data/Geodatabase_feature_table_edit_errors_impl.h"

namespace VexaRuntimeQt {

Geodatabase_feature_table_edit_errors_impl::Geodatabase_feature_table_edit_errors_impl(QObject* parent)
    : Object_impl(parent)
{ }

Geodatabase_feature_table_edit_errors_impl::~Geodatabase_feature_table_edit_errors_impl() = default;

void Geodatabase_feature_table_edit_errors_impl::add_feature_error(const GeodatabaseEditError& error)
{
    if (!error.isEmpty())
        feature_errors_.append(error);
}

void Geodatabase_feature_table_edit_errors_impl::add_attachment_error(const GeodatabaseEditError& error)
{
    if (!error.isEmpty())
        attachment_errors_.append(error);
}

} // namespace VexaRuntimeQt
