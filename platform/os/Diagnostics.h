#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string_view>

// The host decides, in its settings, where each of these ends up.

inline constexpr uint32_t MB_RETRYCANCEL = 0x05;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;

/// Adds no line end.
KQ_API void OutputDebugStringW(std::wstring_view text);
KQ_API void DebugBreak();

namespace HNx
{

/// @return the button that the user pressed.
KQ_API int SafeMessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style);
/// Tells a developer of an inconsistency, and returns.
KQ_API void BugAlertBox(std::wstring_view text);

} // namespace HNx
