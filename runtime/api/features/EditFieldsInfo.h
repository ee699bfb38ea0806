#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Edit_fields_info_impl;

// The attribute fields in which a feature service records who created and
// last edited a feature and when, and the realm of its user names. Copies are
// independent.
class EditFieldsInfo
{
public:
    EditFieldsInfo();
    EditFieldsInfo(const EditFieldsInfo& other);
    EditFieldsInfo& operator=(const EditFieldsInfo& other);
    ~EditFieldsInfo();

    QString creatorField() const;
    QString creationDateField() const;
    QString editorField() const;
    QString editDateField() const;
    QString realm() const;

    // Reads the five texts; a missing one gives the empty text.
    void setJson(const QString& json);
    // True when all five texts are empty.
    bool isEmpty() const;

private:
    std::shared_ptr<Edit_fields_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
