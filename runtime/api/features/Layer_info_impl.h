#pragma once

#include "features/LayerSource.h"

#include "core/Object_impl.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// One sub-layer of a map service as the client describes it to the service:
// its id, its source and a definition expression. A source read here is a Qt
// child of this implementation (deleted when a later reading replaces it); a
// source the caller sets stays the caller's, and a deleted one reads null.
class Layer_info_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Layer_info_impl(QObject* parent = nullptr);
    ~Layer_info_impl() override;

    virtual QString to_json() const;
    virtual void from_json(const QString& json);
    // A copy without Qt parent.
    virtual Layer_info_impl* clone() const;
    // What to_json writes, as a map for the infos that extend it: "source"
    // when set, "id", "definitionExpression" when not empty.
    virtual QVariantMap to_variant_map() const;

    LayerSource* layer_source() const { return m_layer_source; }
    void set_layer_source(LayerSource* source) { m_layer_source = source; }
    int layer_id() const { return m_layer_id; }
    void set_layer_id(int id) { m_layer_id = id; }
    QString definition_expression() const { return m_definition_expression; }
    void set_definition_expression(const QString& expression) { m_definition_expression = expression; }

protected:
    // Id, definition expression and a clone of the source of its own.
    Layer_info_impl(const Layer_info_impl& other);
    // What a "source" of a type other than "mapLayer" and "dataLayer" does.
    enum class Unknown_source { clears, keeps };
    // The id, the source and the definition expression of a parsed object.
    void read_layer_info(const QVariantMap& members, Unknown_source unknown);

private:
    QPointer<LayerSource> m_layer_source;
    int m_layer_id = -1;
    QString m_definition_expression;
};

} // namespace VexaRuntimeQt
