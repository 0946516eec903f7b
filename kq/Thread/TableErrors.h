#pragma once

#include "kq/ErrorNotice.h"

inline constexpr char kThreadSource[] = "Thread\\ThreadDatabaseUtils";
inline constexpr HNxError kCustomDesignationWithdrawn{kThreadSource, 0xE02F000A, 701};
inline constexpr HNxError kSecondCustomDesignation{kThreadSource, 0xE02F000A, 719};
inline constexpr HNxError kCustomDesignationTooLate{kThreadSource, 0xE02F000A, 733};
inline constexpr HNxError kCustomDesignationTaken{kThreadSource, 0xE02F000B, 754};
inline constexpr HNxError kCustomDesignationIsADesignation{kThreadSource, 0xE02F000B, 1252};
inline constexpr HNxError kThreadSheetWithoutUnits{kThreadSource, 0xE02F000E, 1384};
inline constexpr HNxError kThreadAliasTaken{kThreadSource, 0xE02F0014, 1452};

inline constexpr char kFastenerSource[] = "Thread\\FastenerDatabaseUtils";
inline constexpr HNxError kClearanceWorkbookMissing{kFastenerSource, 0xE02F0016, 383};
inline constexpr HNxError kClearanceSheetWithoutUnits{kFastenerSource, 0xE02F0017, 313};

/// What a load has found wrong. It is posted only when the load is over, since a host that is showing a notice may
/// query the database or reset it.
using TableErrors = std::vector<HNxErrorN>;

inline void PostTableErrors(const TableErrors& errors)
{
    for (const HNxErrorN& error : errors)
        PostErrorNotice(error);
}
