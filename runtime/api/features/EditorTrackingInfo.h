#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// The editor tracking of a feature service ("editorTrackingInfo"): all flags
// false until read. A read sets the flags it finds, keeps those it does not,
// and marks the value as read. Copies are independent.
class EditorTrackingInfo
{
public:
    EditorTrackingInfo();
    EditorTrackingInfo(const EditorTrackingInfo& other);
    EditorTrackingInfo& operator=(const EditorTrackingInfo& other);
    ~EditorTrackingInfo();

    bool enableEditorTracking() const;
    bool enableOwnershipAccessControl() const;
    bool allowOthersToUpdate() const;
    bool allowOthersToDelete() const;
    // True after any read.
    bool isRead() const;

    void setJson(const QString& json);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt
