#pragma once

#include "platform/util/HNxGUID.h"

#include <string>

/// Tells a property support what has changed.
class KQ_API KQxPropertyChangeData
{
public:
    enum class EPropertyChangeType : int32_t
    {
        kValueChanged = 0,
        kValueAndTypeChanged = 1,
        kPropertyAdded = 2,
        kPropertyRemoved = 3,
        kSetAdded = 4,
        kSetRemoved = 5,
        kManagerAdded = 6,
        kManagerDeleted = 7
    };

    KQxPropertyChangeData(std::wstring managerId, EPropertyChangeType type, const GUID& fmtid,
                          std::wstring propertyName)
        : m_managerId(std::move(managerId)), m_type(type), m_fmtid(fmtid), m_propertyName(std::move(propertyName))
    {}

    const std::wstring& PropertyManagerID() const { return m_managerId; }
    EPropertyChangeType PropertyChangeType() const { return m_type; }
    /// Nil when the change is to a manager.
    const GUID& FmTid() const { return m_fmtid; }
    /// The internal name; empty when the change is to a set or a manager.
    const std::wstring& PropertyName() const { return m_propertyName; }

    bool operator==(const KQxPropertyChangeData&) const = default;

private:
    std::wstring m_managerId;
    EPropertyChangeType m_type;
    GUID m_fmtid;
    std::wstring m_propertyName;
};
