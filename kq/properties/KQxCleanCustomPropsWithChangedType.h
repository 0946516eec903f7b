#pragma once

#include "platform/Export.h"

#include <string>
#include <unordered_set>

class UFRxRep;

/// Collects the display names of the properties whose type a copy changes, and at the end hands them to the table of
/// the representation's level-of-detail factory. This does not nest: after an inner one has ended, none is active.
class KQ_API KQxCleanCustomPropsWithChangedType
{
public:
    explicit KQxCleanCustomPropsWithChangedType(UFRxRep* rep);
    KQxCleanCustomPropsWithChangedType(const KQxCleanCustomPropsWithChangedType&) = delete;
    KQxCleanCustomPropsWithChangedType& operator=(const KQxCleanCustomPropsWithChangedType&) = delete;
    ~KQxCleanCustomPropsWithChangedType();

    /// Gives the name to the active object, if there is one.
    static void Collect(const std::wstring& name);

private:
    std::unordered_set<std::wstring> m_names;
    UFRxRep* m_rep;
};
