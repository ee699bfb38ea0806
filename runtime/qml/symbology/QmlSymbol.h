#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "geometry/Geometry.h"
#include "symbology/Symbol.h"

#include <QColor>
#include <QMutex>

class QmlGeometry;
class QmlSymbolImage;

// The base of the runtime's QML symbols. Each concrete symbol object holds
// one public symbol value and keeps no property values of its own: every
// property reads from and writes to that value. Objects made for an existing
// public symbol (QmlSymbolFactory) hold a value over the same engine symbol,
// so edits through either are seen by both and by what draws it.
class QmlSymbol : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::SymbolType symbolType READ symbolType CONSTANT)
    Q_PROPERTY(QString symbolTypeString READ symbolTypeString CONSTANT)

public:
    explicit QmlSymbol(QObject* parent = nullptr);
    ~QmlSymbol() override;

    virtual VexaRuntimeQt::Symbol& rtSymbol() = 0;
    virtual const VexaRuntimeQt::Symbol& rtSymbol() const = 0;
    virtual void emitAllChanged();

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::SymbolType symbolType() const;
    QString symbolTypeString() const;

    // Swatches of this symbol, children of this object owned by the script
    // engine. A null geometry means the default geometry.
    Q_INVOKABLE QmlSymbolImage* symbolImage(QmlGeometry* geometry, const QColor& backgroundColor);
    Q_INVOKABLE QmlSymbolImage* symbolImage(const QColor& backgroundColor);
    Q_INVOKABLE QmlSymbolImage* symbolImage();
    QmlSymbolImage* symbolImage(const VexaRuntimeQt::Geometry& geometry, const QColor& backgroundColor);

    // The geometry a swatch of this symbol is drawn on, by its base type.
    VexaRuntimeQt::Geometry defaultGeometry() const;

protected:
    // Every change of the held value runs under the symbol's lock, which
    // image requests of another thread take to read it.
    template <typename Edit>
    void editSymbol(Edit&& edit)
    {
        QMutexLocker locker(&m_symbolLock);
        edit();
    }
    QMutex& symbolLock() const { return m_symbolLock; }
    // Pattern S: the value goes to the symbol only when it differs from the
    // current one; true when it was written.
    template <typename Value, typename Write>
    bool writeChanged(const Value& value, const Value& current, Write&& write)
    {
        if (current == value)
            return false;
        editSymbol(write);
        return true;
    }

private:
    mutable QMutex m_symbolLock;
};
