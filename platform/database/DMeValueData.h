/*
 * Declares how points, vectors and colours are written to a stream and read back. Each save
 * overload has a load overload for the same type, which fills an object that the caller supplies.
 */
#pragma once

// The stored forms of the platform's plain values.

#include "platform/geometry/KrGePoint2d.h"
#include "platform/geometry/KrGePoint3d.h"
#include "platform/graphics/PLxColor.h"

class DMeMetaType;
class DMeStream;

KQ_API void DMeSaveData(DMeStream& stream, const KrGePoint2d& point);
KQ_API void DMeSaveData(DMeStream& stream, const KrGePoint3d& point);
KQ_API void DMeSaveData(DMeStream& stream, const KrGeVector3d& vector);
KQ_API void DMeSaveData(DMeStream& stream, const PLxColor& color);

KQ_API void DMeLoadData(DMeStream& stream, KrGePoint2d& point);
KQ_API void DMeLoadData(DMeStream& stream, KrGePoint3d& point);
KQ_API void DMeLoadData(DMeStream& stream, KrGeVector3d& vector);
KQ_API void DMeLoadData(DMeStream& stream, PLxColor& color);

// The parameter's type picks the overload.
KQ_API const DMeMetaType& _InitMeta(const PLxColor*);
