#pragma once

#include "core/QmlImageSource.h"
#include "core/QmlObject.h"

#include "map/LegendItemInfo.h"

#include <QStringList>
#include <QUrl>

// One legend entry of a layer: label, content type, values and a swatch
// served through the image provider under the id "legendItem".
class QmlLegendItemInfo : public QmlObject, public QmlImageSource
{
    Q_OBJECT
    Q_PROPERTY(QString contentType READ contentType CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QStringList values READ values CONSTANT)
    Q_PROPERTY(QUrl image READ image CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLegendItemInfo(QObject* parent = nullptr);
    QmlLegendItemInfo(const VexaRuntimeQt::LegendItemInfo& item, QObject* parent);
    ~QmlLegendItemInfo() override;

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;
    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override;

    QString contentType() const { return m_item.contentType(); }
    QString label() const { return m_item.label(); }
    QStringList values() const { return m_item.values(); }
    QUrl image();

    static const QString& imageId();

private:
    VexaRuntimeQt::LegendItemInfo m_item;
};
