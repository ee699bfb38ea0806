#pragma once

// How a portal value property crosses between its QML type and the public
// accessor of the same name. The public classes hold one table per value
// (property, REST key, reader with its default, writer); the QML classes
// hold one table per type of X(QML type, getter, setter, form) rows, and the
// macros below make every accessor from those rows, so a QML property reads
// and writes exactly the key and default of the public accessor it names.
//
// A form gives toQml (public value to QML), toPublic (back), equal (the
// pattern-W comparison) and accepts (whether a write is taken at all). The
// form Custom marks a row whose accessors the class writes by hand; the row
// stays in the table so that the signal order of a whole-value change stays
// the table's order.

#include "core/QmlEnums.h"
#include "core/QmlLogging.h"

#include "portal/portal_enumerations.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace QmlPortalForms {

// The value as it is; doubles that are NaN never compare equal.
struct Same
{
    template <typename T>
    static T toQml(const T& value)
    {
        return value;
    }
    template <typename T>
    static T toPublic(const T& value)
    {
        return value;
    }
    template <typename T>
    static bool equal(const T& a, const T& b)
    {
        return a == b;
    }
    template <typename T>
    static bool accepts(const T&, const char*)
    {
        return true;
    }
};

// A date-time: an invalid one is stored as null (reading back the epoch).
struct DateTime : Same
{
    static QDateTime toPublic(const QDateTime& value) { return value.isValid() ? value : QDateTime(); }
};

// An enumeration of QmlEnums over the public enumeration of the same values.
template <typename QmlEnum, typename PublicEnum>
struct EnumOf : Same
{
    static QmlEnum toQml(PublicEnum value) { return QmlEnum(int(value)); }
    static PublicEnum toPublic(QmlEnum value) { return PublicEnum(int(value)); }
};

using ItemType = EnumOf<QmlEnums::PortalItemType, VexaRuntimeQt::PortalItemType>;
using FileType = EnumOf<QmlEnums::PortalFileType, VexaRuntimeQt::PortalFileType>;

// An access level. A value outside the four levels would be stored as
// "public" and so publish what was meant to stay private: it is refused.
struct Access : EnumOf<QmlEnums::PortalAccess, VexaRuntimeQt::PortalAccess>
{
    static bool accepts(QmlEnums::PortalAccess value, const char* property)
    {
        if (int(value) >= QmlEnums::PortalAccessOrganization && int(value) <= QmlEnums::PortalAccessShared)
            return true;
        qCWarning(qmlPortalCategory) << Q_FUNC_INFO << "Refused access value" << int(value) << "for" << property;
        return false;
    }
};

// A 64-bit count shown as base-10 text (QML numbers are not exact past
// 2^53); text that is no such number stores 0.
struct CountText : Same
{
    static QString toQml(qint64 value) { return QString::number(value); }
    static qint64 toPublic(const QString& value)
    {
        bool ok = false;
        const qint64 count = value.toLongLong(&ok, 10);
        return ok ? count : 0;
    }
};

// A local file that goes with the value as an attachment, shown as a file
// URL. Every write is taken and signalled, equal or not.
struct AttachmentPath : Same
{
    static QUrl toQml(const QString& path) { return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path); }
    // The local path the URL names ("qrc" URLs as ":/..."), null for an
    // empty URL so that the attachment is removed.
    static QString toPublic(const QUrl& url);
    static bool equal(const QUrl&, const QUrl&) { return false; }
};

} // namespace QmlPortalForms

// The argument of a setter; spelled through the alias so that a pointer
// type becomes a constant reference to the pointer.
template <typename T>
using QmlPortalArgument = const T&;

#define TF_QML_PORTAL_PROPERTY_DECLARE(Type, name, setter, Form)                                                       \
    Type name() const;                                                                                                 \
    void setter(QmlPortalArgument<Type> value);

// Pattern W: compare with the own getter; when different write through the
// public accessor and emit the property's own signal once.
#define TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, Form)                                                       \
    Type Class::name() const                                                                                           \
    {                                                                                                                  \
        return QmlPortalForms::Form::toQml(m_value.name());                                                            \
    }                                                                                                                  \
    void Class::setter(QmlPortalArgument<Type> value)                                                                  \
    {                                                                                                                  \
        if (!QmlPortalForms::Form::accepts(value, #name) || QmlPortalForms::Form::equal(name(), value))                \
            return;                                                                                                    \
        m_value.setter(QmlPortalForms::Form::toPublic(value));                                                         \
        emit name##Changed();                                                                                          \
    }

#define TF_QML_PORTAL_ACCESSORS_Same(Class, Type, name, setter) TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, Same)
#define TF_QML_PORTAL_ACCESSORS_DateTime(Class, Type, name, setter)                                                    \
    TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, DateTime)
#define TF_QML_PORTAL_ACCESSORS_Access(Class, Type, name, setter)                                                      \
    TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, Access)
#define TF_QML_PORTAL_ACCESSORS_ItemType(Class, Type, name, setter)                                                    \
    TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, ItemType)
#define TF_QML_PORTAL_ACCESSORS_FileType(Class, Type, name, setter)                                                    \
    TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, FileType)
#define TF_QML_PORTAL_ACCESSORS_CountText(Class, Type, name, setter)                                                   \
    TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, CountText)
#define TF_QML_PORTAL_ACCESSORS_AttachmentPath(Class, Type, name, setter)                                              \
    TF_QML_PORTAL_ACCESSORS(Class, Type, name, setter, AttachmentPath)
#define TF_QML_PORTAL_ACCESSORS_Custom(Class, Type, name, setter)

#define TF_QML_PORTAL_PROPERTY_DEFINE(Class, Type, name, setter, Form)                                                 \
    TF_QML_PORTAL_ACCESSORS_##Form(Class, Type, name, setter)

// One change signal per row, in table order, for a whole-value change.
#define TF_QML_PORTAL_PROPERTY_EMIT(Type, name, setter, Form) emit name##Changed();
