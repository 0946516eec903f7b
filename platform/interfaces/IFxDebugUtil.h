#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <string>

class IDumpObj;
class KQxPathedObject;

inline constexpr HNxGUID HNxGuidForIFxDebugUtil("7C41D6A2-3E58-4B09-A6F3-51D8E92B0C62");

/// What a database's host can tell a diagnostic dump.
class KQ_API IFxDebugUtil : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxDebugUtil;

    /// The enumeration of the host's object types.
    static constexpr HNxGUID kObjectTypeEnum{"B35AFEA8-A28F-11D2-B770-0060B0F159EF"};

    /// Empty for a value without a name.
    virtual std::wstring EnumeratorName(const HNxGUID& enumeration, int32_t value) const = 0;

    /// Null when the object has no node in the dump.
    virtual const IDumpObj* DumpObjectOf(const KQxPathedObject& object) const = 0;
};
