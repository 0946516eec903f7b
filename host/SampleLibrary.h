#pragma once

#include "platform/database/DMeMeta.h"

/// Defines the meta types of the sample host's classes.
inline constexpr DMeLibrary kSampleLibrary{HNxGUID("5A3E1C70-94B2-4D68-8F1E-C27B60D9A400")};
