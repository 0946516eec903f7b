#pragma once

#include <cstdint>

// Hosts store these numbers, so they never change.

enum class AssetTypeEnum : int32_t
{
    kAppearance = 99073,
    kMaterial = 99074,
    kStructural = 99075,
    kOther = 99076,
};

/// What a property holds.
enum class AssetValueTypeEnum : int32_t
{
    kBoolean = 99329,
    kInteger = 99330,
    kChoice = 99331,
    kScalar = 99332,
    kText = 99333,
    kUri = 99334,
    kColor = 99335,
    kTexture = 99336,
    kReference = 99337,
    kOther = 99338,
};

enum class AssetTextureTypeEnum : int32_t
{
    kChecker = 99585,
    kGradient = 99586,
    kTile = 99587,
    kBitmap = 99588,
    kMarble = 99589,
    kNoise = 99590,
    kSpeckle = 99591,
    kWave = 99592,
    kWood = 99593,
    kNone = 99594,
};

/// The kinds of appearance that have a template in the system appearance library.
enum class AssetLocalTypeEnum : int32_t
{
    kGeneric = 120065,
    kCeramic = 120066,
    kConcrete = 120067,
    kGlazing = 120068,
    kMasonry = 120069,
    kMetal = 120070,
    kMetallicPaint = 120071,
    kMirror = 120072,
    kPlastic = 120073,
    kSolidGlass = 120074,
    kStone = 120075,
    kWallPaint = 120076,
    kWater = 120077,
    kWood = 120078,
};
