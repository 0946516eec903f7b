#pragma once

// OLE property sets in their published stream format.

#include "platform/com/Variant.h"
#include "platform/storage/PropertyIds.h"
#include "platform/util/Bytes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// One stored property set. Its narrow texts are UTF-8 here, whatever the code page that they were stored in.
struct PropertySetData
{
    HNxGUID fmtid;
    std::map<PROPID, ScopedVariant> values;
    std::map<PROPID, std::wstring> names; ///< The dictionary.
    bool caseSensitive = false;
    HNxGUID clsid{}; ///< Of the application that owns the stream, which has one for all its sets.
};

/// The sets of a stream. There is one, but for the document summary's stream, which has the user-defined set too.
using PropertySetList = std::vector<PropertySetData>;

/// Nothing when the stream is damaged anywhere.
KQ_API std::optional<PropertySetList> ParsePropertySetStream(ByteView stream);

/// Writes in code page 1200. Every value must be one that `IsStorable` accepts.
KQ_API Bytes FormatPropertySetStream(const PropertySetList& sets);

/// The name of the stream that holds a set.
KQ_API std::wstring PropertySetStreamName(const HNxGUID& fmtid);

/// The sets that a stream of this name may hold; none when it is no property set stream.
KQ_API std::vector<HNxGUID> PropertySetsOfStreamName(std::wstring_view name);
