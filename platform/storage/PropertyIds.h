#pragma once

#include "platform/util/HNxGUID.h"

/// The number of a property within its set.
using PROPID = uint32_t;

/// The ids below the first, and those from the second up, are for the stream format's own use.
inline constexpr PROPID PID_FIRST_USABLE = 2;
inline constexpr PROPID PID_MIN_READONLY = 0x80000000;

inline constexpr PROPID PID_DICTIONARY = 0;
inline constexpr PROPID PID_CODEPAGE = 1;
inline constexpr PROPID PID_LOCALE = 0x80000000;
inline constexpr PROPID PID_BEHAVIOR = 0x80000003;

/// Holds the internal name in every set that a property manager writes.
inline constexpr PROPID PID_SET_NAME = 255;

/// The standard sets of every OLE document.
inline constexpr HNxGUID FMTID_SummaryInformation("F29F85E0-4FF9-1068-AB91-08002B27B3D9");
inline constexpr HNxGUID FMTID_DocSummaryInformation("D5CDD502-2E9C-101B-9397-08002B2CF9AE");
inline constexpr HNxGUID FMTID_UserDefinedProperties("D5CDD505-2E9C-101B-9397-08002B2CF9AE");
