#pragma once

#include <QObject>
#include <QVariantMap>

namespace VexaRuntimeQt {

class DataSource;
class Data_source_impl;
class LayerSource;
class Layer_source_impl;

// A new public object of the class the implementation is of, adopting it.
DataSource* data_source_around(Data_source_impl* impl, QObject* parent);
LayerSource* layer_source_around(Layer_source_impl* impl, QObject* parent);

// A new source of the class the object's "type" names, with the Qt parent,
// read from the object; null for any other type. `depth` is the new
// source's nesting level: beyond max_source_nesting it reads nothing.
DataSource* data_source_from_variant_map(const QVariantMap& object, int depth, QObject* parent);
LayerSource* layer_source_from_variant_map(const QVariantMap& object, int depth, QObject* parent);

} // namespace VexaRuntimeQt
