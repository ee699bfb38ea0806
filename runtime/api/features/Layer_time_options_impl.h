#pragma once

#include "features/Layer_info_impl.h"

#include "core/TimeOptions.h"

#include <QPointer>

namespace VexaRuntimeQt {

// The time options of one sub-layer, written as one member named by the
// layer id. Time options read from JSON are a Qt child of this
// implementation (deleted when a later reading replaces them); those the
// caller sets stay the caller's, and deleted ones read null.
class Layer_time_options_impl : public Layer_info_impl
{
    Q_OBJECT

public:
    explicit Layer_time_options_impl(QObject* parent = nullptr);
    ~Layer_time_options_impl() override;

    // {"<id>":{…options…}}; the empty text without time options.
    QString to_json() const override;
    // The first member in ascending name order gives the id (0 when the
    // name is no number) and the options; an empty object changes nothing.
    void from_json(const QString& json) override;
    Layer_info_impl* clone() const override;
    // The one member, or an empty map without time options.
    QVariantMap to_variant_map() const override;

    TimeOptions* time_options() const { return m_time_options; }
    void set_time_options(TimeOptions* options) { m_time_options = options; }

private:
    Layer_time_options_impl(const Layer_time_options_impl& other);

    QPointer<TimeOptions> m_time_options;
};

} // namespace VexaRuntimeQt
