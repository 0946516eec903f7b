#pragma once

#include "platform/Export.h"
#include "platform/com/HResult.h"

#include <string>

class ATxAttribute;
class ATxValue;
class ATxValueComparator;

/// What a query looks for.
///
/// A name pattern is "*" or ".*" for every name, an XML name followed by "*" or ".*" for a prefix, or an XML name for
/// itself; these ignore case. Anything else is a regular expression, which heeds case and matches anywhere in a name.
struct ATxPattern
{
    const ATxValue* value = nullptr;
    ATxValueComparator* comparator = nullptr; ///< Without one, values are compared for equality.
    bool matchValue = false;                  ///< Needs a value or a comparator.
    bool matchName = false;
    bool filterSets = false; ///< Only the sets that pass the query's set-name pattern are searched.
    bool valid = false;      ///< Unless it is set, testing an attribute answers `E_UNEXPECTED`.
    std::wstring name = {};  ///< For attribute names. A malformed expression matches only its own text.
};

/// Decides whether an attribute's value suits a pattern.
class KQ_API ATxValueComparator
{
public:
    virtual ~ATxValueComparator() = default;

    virtual HRESULT Match(const ATxPattern& pattern, const ATxAttribute* attribute, bool& isMatch) = 0;
};
