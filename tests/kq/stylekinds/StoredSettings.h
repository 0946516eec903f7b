#pragma once

// Scene options and view orientations in the form of any stored version, whatever the saved object holds.

#include "kq/stylekinds/KQxSceneOptions.h"
#include "kq/stylekinds/KQxViewOrientation.h"
#include "tests/support/StoredForms.h"

inline constexpr KrGePoint3d kEye{1, 2, 8};
inline constexpr KrGePoint3d kTarget{1, 2, 3};

/// Every field is unlike its default. The flag is the value of the two that later became numbers.
void StoreSceneOptionsAs(StoredAs& stored, uint16_t version, bool flag = true);

/// What that loads as.
KQxSceneOptions StoredSceneOptions(uint16_t version, bool flag = true);

/// A fixed camera from kEye to kTarget, and from version 1 on a floating one, the cube, a compass angle and the status.
void StoreViewAs(StoredAs& stored, uint16_t version, int32_t status, KrGeVector3d front, KrGeVector3d up);
