#pragma once

#include "platform/Export.h"

#include <string_view>

/// How the host runs, and what is installed beside it.
namespace HNxUtil
{

/// Whether the host runs in its API-only server mode.
KQ_API bool IsTessaro();
KQ_API bool IsDevelopment();
/// Whether the library runs in a program other than the host application.
KQ_API bool IsOutSideOfMorvelin();
KQ_API bool IsExcelInstalled();
KQ_API bool UseLibXLForThreadsAndClearances();

/// Whether the path has the extension of the 2D CAD product's files, in any case.
KQ_API bool IsCorvixExtension(std::wstring_view path);
/// Has the host load the reader of those files. False when it has none.
KQ_API bool EnsureKrIOAvailable();

} // namespace HNxUtil
