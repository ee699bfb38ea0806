#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QList>

namespace VexaRuntimeQt {

class Graphic;

// The value of a "GPRecordSet" parameter: graphics (its children) and
// whether the service held some back.
class GP_record_set_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_record_set_impl(QObject* parent = nullptr);
    ~GP_record_set_impl() override;

    QList<Graphic*> graphics() const { return graphics_; }
    bool exceeded_transfer_limit() const { return exceeded_transfer_limit_; }

    // "spatialReference", "features", "exceededTransferLimit"; the graphics
    // read before stay alive as children.
    void fromJson(const QString& json) override;
    // "exceededTransferLimit" as the text "true" or "false".
    QVariantMap generateRequestParams() const override;
    // {"features": [...]}; {} without graphics.
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    QList<Graphic*> graphics_;
    bool exceeded_transfer_limit_ = false;
};

} // namespace VexaRuntimeQt
