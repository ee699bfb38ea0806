#pragma once

#include "features/QmlFeature.h"

#include <QPointer>

class QmlFeatureTable;
class QmlGeodatabaseAttachmentModel;
class QmlSymbol;

namespace VexaRuntimeQt {
class GeodatabaseFeature;
} // namespace VexaRuntimeQt

// A feature of a geodatabase table: besides attributes and geometry it
// knows its table, its symbol from the table's renderer, the types of its
// attributes by the table's fields, and a model of its attachments. Made by QML it owns a new public
// feature; made for a public feature it borrows it and, once that is gone,
// answers as a feature without one.
class QmlGeodatabaseFeature : public QmlFeature
{
    Q_OBJECT
    Q_PROPERTY(QmlSymbol* symbol READ symbol CONSTANT)
    Q_PROPERTY(QmlFeatureTable* table READ table CONSTANT)
    Q_PROPERTY(QmlGeodatabaseAttachmentModel* attachmentModel READ attachmentModel CONSTANT)

public:
    explicit QmlGeodatabaseFeature(QObject* parent = nullptr);
    // For a public geodatabase feature (not owned).
    QmlGeodatabaseFeature(QObject* rtObject, QObject* parent);
    ~QmlGeodatabaseFeature() override;

    VexaRuntimeQt::GeodatabaseFeature* rtGeodatabaseFeature() const;

    // New on every read, owned by the script engine; null without a feature.
    QmlSymbol* symbol() const;
    // The table's one wrapper, kept after the first read.
    QmlFeatureTable* table();
    // Made on the first read, a Qt child of this feature.
    QmlGeodatabaseAttachmentModel* attachmentModel();

    QVariantMap typedAttributes() const override;
    QVariant typedAttributeValue(const QString& fieldName) const override;

private:
    QVariant typed(const QString& fieldName, const QVariant& value) const;
    void watchFeature();
    void forgetFeature();

    QPointer<QmlFeatureTable> m_table;
    QPointer<QmlGeodatabaseAttachmentModel> m_attachmentModel;
};
