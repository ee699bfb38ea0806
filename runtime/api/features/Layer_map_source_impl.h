#pragma once

#include "features/Layer_source_impl.h"

namespace VexaRuntimeQt {

// A layer of the map service itself, by its id, in an optional geodatabase
// version.
class Layer_map_source_impl : public Layer_source_impl
{
    Q_OBJECT

public:
    explicit Layer_map_source_impl(int map_layer_id = -1, QObject* parent = nullptr);
    ~Layer_map_source_impl() override;

    int type() const override;
    Layer_source_impl* clone() const override;
    // "gdbVersion" when set, "mapLayerId", "type".
    QVariantMap to_variant_map() const override;
    // An absent "mapLayerId" reads as 0.
    void read_variant_map(const QVariantMap& members, int depth) override;

    int map_layer_id() const { return m_map_layer_id; }
    void set_map_layer_id(int id) { m_map_layer_id = id; }
    QString gdb_version() const { return m_gdb_version; }
    void set_gdb_version(const QString& version) { m_gdb_version = version; }

private:
    int m_map_layer_id;
    QString m_gdb_version;
};

} // namespace VexaRuntimeQt
