#pragma once

#include "kq/KQxLibrary.h"
#include "platform/database/DMeMeta.h"

/// Defines the meta types of the library's classes.
inline constexpr DMeLibrary kKQxLibrary{kKQxLibraryGuid};
