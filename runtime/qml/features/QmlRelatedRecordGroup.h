#pragma once

#include "core/QmlObject.h"

#include "features/RelatedRecordGroup.h"

#include <QList>
#include <QQmlListProperty>

class QmlGraphic;

namespace VexaRuntimeQt {
class Graphic;
} // namespace VexaRuntimeQt

// The related records of one source feature, held by value: its object id
// (the 64-bit id as decimal text) and its records as the registered Graphic
// wrappers, cached on the first read.
class QmlRelatedRecordGroup : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlGraphic> graphics READ graphics CONSTANT)
    Q_PROPERTY(QString objectId READ objectId CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlRelatedRecordGroup(QObject* parent = nullptr);
    QmlRelatedRecordGroup(const VexaRuntimeQt::RelatedRecordGroup& group, QObject* parent);
    ~QmlRelatedRecordGroup() override;

    // No signal; the records read before are gone.
    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlGraphic> graphics();
    QString objectId() const;

private:
    static int graphicCount(QQmlListProperty<QmlGraphic>* list);
    static QmlGraphic* graphicAt(QQmlListProperty<QmlGraphic>* list, int index);
    void fillGraphics();

    VexaRuntimeQt::RelatedRecordGroup m_group;
    QList<VexaRuntimeQt::Graphic*> m_graphics;
};
