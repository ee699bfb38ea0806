#pragma once

#include "core/QmlObject.h"

#include "features/Domain.h"

#include <QPointer>

// The base of the attribute domains: type, name and JSON of one public
// domain, owned when QML made the wrapper, borrowed otherwise (and then
// answered as empty once the domain is gone).
class QmlDomain : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::DomainType domainType READ domainType CONSTANT)
    Q_PROPERTY(QString domainName READ domainName WRITE setDomainName NOTIFY domainNameChanged)

public:
    // For a public domain (not owned).
    QmlDomain(QObject* rtObject, QObject* parent);
    ~QmlDomain() override;

    VexaRuntimeQt::Domain* rtDomain() const { return m_domain; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    // Reads the JSON into the public domain, then tells the subtype.
    void setJson(const QVariantMap& json) override;

    QmlEnums::DomainType domainType() const;
    QString domainName() const;
    void setDomainName(const QString& name);

signals:
    void domainNameChanged();

protected:
    // Called after a JSON assignment: the subtype empties what it cached and
    // emits its signals.
    virtual void jsonAssigned();

private:
    QPointer<VexaRuntimeQt::Domain> m_domain;
};
