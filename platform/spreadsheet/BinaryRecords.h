#pragma once

#include "platform/util/Bytes.h"

#include <optional>
#include <string>

/// The stream of an ".xls" file that holds its records.
inline constexpr wchar_t kRecordStreamName[] = L"Workbook";

/// The records of an ".xls" file, in a state that is safe for FreeXL, which believes every count and length in them.
/// Those that cell values do not depend on are blanked out.
/// @return nothing when the file is missing, damaged or older than the eighth form, and when its sheets span far more
/// cells than it can hold.
std::optional<Bytes> ReadCheckedRecords(const std::wstring& path);
