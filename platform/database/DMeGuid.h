#pragma once

#include "platform/util/HNxGUID.h"

namespace DMe
{

/// The text form that the database gives a GUID: upper case, without braces.
inline std::wstring FormatGUID(const HNxGUID& guid)
{
    return guid.ToString();
}

} // namespace DMe
