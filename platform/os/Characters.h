#pragma once

#include "platform/Export.h"

/// Unicode character properties and simple case mappings, the same in every language and process locale.
namespace HNx
{

/// The property White_Space.
KQ_API bool IsSpace(wchar_t c);
/// The category Cc.
KQ_API bool IsControl(wchar_t c);
KQ_API wchar_t ToLower(wchar_t c);
KQ_API wchar_t ToUpper(wchar_t c);

} // namespace HNx
