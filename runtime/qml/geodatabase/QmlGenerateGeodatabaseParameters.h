#pragma once

#include "core/QmlObject.h"

#include "features/GenerateGeodatabaseParameters.h"

#include <QList>
#include <QQmlListProperty>
#include <QVariantList>

class QmlFeatureServiceInfo;
class QmlGeometry;
class QmlLayerQuery;
class QmlSpatialReference;

// What a geodatabase generated from a feature service holds: its layers,
// their queries, the area, the output spatial reference, attachments and
// the sync model; held by value. Layer queries are its default list, so QML
// nests them; elements read are copies.
class QmlGenerateGeodatabaseParameters : public QmlObject
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "layerQueries")
    Q_PROPERTY(QVariantList layerIds READ layerIds WRITE setLayerIds NOTIFY layerIdsChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerQuery> layerQueries READ layerQueries NOTIFY layerQueriesChanged)
    Q_PROPERTY(QmlGeometry* extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(QmlSpatialReference* outSpatialReference READ outSpatialReference WRITE setOutSpatialReference NOTIFY
            outSpatialReferenceChanged)
    Q_PROPERTY(bool returnAttachments READ returnAttachments WRITE setReturnAttachments NOTIFY returnAttachmentsChanged)
    Q_PROPERTY(QmlEnums::SyncModel syncModel READ syncModel WRITE setSyncModel NOTIFY syncModelChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlGenerateGeodatabaseParameters(QObject* parent = nullptr);
    QmlGenerateGeodatabaseParameters(const VexaRuntimeQt::GenerateGeodatabaseParameters& parameters, QObject* parent);
    ~QmlGenerateGeodatabaseParameters() override;

    const VexaRuntimeQt::GenerateGeodatabaseParameters& parameters() const { return m_parameters; }
    // The value of a parameters object, parameters read from a JSON map, or
    // default parameters for anything else.
    static VexaRuntimeQt::GenerateGeodatabaseParameters rtParameters(const QVariant& value);

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QVariantList layerIds() const;
    void setLayerIds(const QVariantList& ids);
    QQmlListProperty<QmlLayerQuery> layerQueries();
    // Each read hands out a new wrapper without parent, the reader's (a
    // script collects it); the extent is null when none is set.
    QmlGeometry* extent() const;
    void setExtent(QmlGeometry* extent);
    QmlSpatialReference* outSpatialReference() const;
    void setOutSpatialReference(QmlSpatialReference* spatialReference);
    bool returnAttachments() const { return m_parameters.returnAttachments(); }
    void setReturnAttachments(bool value);
    QmlEnums::SyncModel syncModel() const;
    void setSyncModel(QmlEnums::SyncModel model);

    // Every layer of the service, its full extent and the sync model its
    // capabilities allow; nothing for null or an empty description.
    Q_INVOKABLE void initialize(QmlFeatureServiceInfo* featureServiceInfo);

signals:
    void layerIdsChanged();
    void layerQueriesChanged();
    void extentChanged();
    void outSpatialReferenceChanged();
    void returnAttachmentsChanged();
    void syncModelChanged();

private:
    static void appendQuery(QQmlListProperty<QmlLayerQuery>* list, QmlLayerQuery* query);
    static int queryCount(QQmlListProperty<QmlLayerQuery>* list);
    static QmlLayerQuery* queryAt(QQmlListProperty<QmlLayerQuery>* list, int index);
    static void clearQueries(QQmlListProperty<QmlLayerQuery>* list);

    VexaRuntimeQt::GenerateGeodatabaseParameters m_parameters;
    QList<VexaRuntimeQt::LayerQuery> m_queries;
};
