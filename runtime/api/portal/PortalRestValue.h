#pragma once

#include "portal/portal_enumerations.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Envelope;
class Geometry;
class Portal;
class PortalFolderInfo;
class PortalGroupInfo;
class PortalItemInfo;
class PortalResourceInfo;
class PortalServiceInfo;
class PortalUserInfo;

// One JSON object of a portal request or reply, with typed readers and
// writers, and the upload parts (file contents) sent with it.
//
// A value made by item() is bound to one key of its parent: it owns nothing,
// reads its parent's object at that key and writes through to the top-level
// value. It must not outlive its parent. Writes change the top-level object in
// place, so a bound write costs one map insertion per level, not a copy of
// every level's map.
//
// No reader fails: an absent key, JSON null or a value of another type gives
// the documented default.
class PortalRestValue
{
public:
    PortalRestValue();
    PortalRestValue(const QVariantMap& values);
    // Its map, or an empty object for a variant of any other kind.
    explicit PortalRestValue(const QVariant& value);
    PortalRestValue(const PortalRestValue& other);
    PortalRestValue& operator=(const PortalRestValue& other);
    virtual ~PortalRestValue();

    // Recomputes the URLs a value derives from its portal; nothing here.
    virtual void setPortal(const Portal* portal);

    PortalRestValue item(const QString& key) const;

    QVariant toVariant() const;
    QVariantMap toMap() const;
    // A top-level value keeps only a map (any other variant empties it); a
    // bound value stores the variant at its key. A text list is stored as a
    // list of texts, a date-time as its milliseconds since the epoch (null
    // for a null date-time).
    void setValue(const QVariant& value);
    void setMap(const QVariantMap& map);
    bool isEmpty() const;
    void clear();
    bool contains(const QString& key) const;
    void remove(const QString& key);
    void assign(const PortalRestValue& other);

    // key -> content: a text (a local file path), bytes, or a QObject
    // pointer to a QIODevice that the caller keeps alive while it is sent.
    QVariantMap uploadParts() const;

    QString toJson() const;
    // Text that is no JSON object stores an empty object.
    void setJson(const QString& json);

    QString toString() const;
    void setString(const QString& value);
    bool toBool(bool defaultValue) const;
    void setBool(bool value);
    int toInt(int defaultValue) const;
    void setInt(int value);
    qint64 toInt64(qint64 defaultValue) const;
    void setInt64(qint64 value);
    double toDouble(double defaultValue) const;
    void setDouble(double value);
    // An absent value reads as the epoch, not as a null date-time.
    QDateTime toDateTime() const;
    void setDateTime(const QDateTime& value);
    QUrl toUrl() const;
    void setUrl(const QUrl& value);
    // The URL's encoded text, for keys whose URLs travel as texts.
    void setUrlText(const QUrl& value);
    QStringList toStringList() const;
    void setStringList(const QStringList& value);
    // [[xmin, ymin], [xmax, ymax]] or an envelope object with its four
    // bounds; anything else is an empty envelope.
    Envelope toEnvelope() const;
    // An envelope object, or null for an empty geometry.
    void setEnvelope(const Geometry& value);
    PortalAccess toAccess(PortalAccess defaultValue) const;
    void setAccess(PortalAccess value);
    PortalItemType toItemType() const;
    void setItemType(PortalItemType value);
    PortalMode toPortalMode() const;
    void setPortalMode(PortalMode value);
    PortalFileType toFileType() const;
    void setFileType(PortalFileType value);
    PortalStatus toStatus() const;

    // The list's elements in order, an element that is no object as an
    // empty value.
    QList<PortalFolderInfo> toFolderInfoList() const;
    QList<PortalGroupInfo> toGroupInfoList() const;
    QList<PortalItemInfo> toItemInfoList() const;
    QList<PortalResourceInfo> toResourceInfoList() const;
    QList<PortalServiceInfo> toServiceInfoList() const;
    QList<PortalUserInfo> toUserInfoList() const;

    // The upload part of a bound value, kept in its parent under its key. On
    // a top-level value the readers give empty results and the writers do
    // nothing; reading never adds a part, and a null argument removes it.
    QString uploadPartPath() const;
    void setUploadPartPath(const QString& path);
    QByteArray uploadPartData() const;
    void setUploadPartData(const QByteArray& data);
    QString uploadPartText() const;
    void setUploadPartText(const QString& text);

private:
    bool is_null() const;
    // Sets the value at this bound value's path of keys in the top-level
    // object, making maps of the levels on the way.
    void store(const QVariant& value);

    QVariantMap m_values;
    QVariantMap m_upload_parts;
    PortalRestValue* m_parent = nullptr;
    QString m_key;
};

} // namespace VexaRuntimeQt
