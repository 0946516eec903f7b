#pragma once

#include <cstdint>

inline constexpr char kThreadSource[] = "Thread\\ThreadDatabaseUtils";
inline constexpr char kFastenerSource[] = "Thread\\FastenerDatabaseUtils";

inline constexpr uint32_t kDesignationRenamedTwice = 0xE02F000A;
inline constexpr uint32_t kCustomDesignationTaken = 0xE02F000B;
inline constexpr uint32_t kThreadSheetWithoutUnits = 0xE02F000E;
inline constexpr uint32_t kThreadAliasTaken = 0xE02F0014;
inline constexpr uint32_t kClearanceWorkbookMissing = 0xE02F0016;
inline constexpr uint32_t kClearanceSheetWithoutUnits = 0xE02F0017;
