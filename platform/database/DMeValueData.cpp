#include "platform/database/DMeValueData.h"

#include "platform/database/DMeMeta.h"

void DMeSaveData(DMeStream& stream, const KrGePoint2d& point)
{
    stream.Write(point.x, point.y);
}

void DMeSaveData(DMeStream& stream, const KrGePoint3d& point)
{
    stream.Write(point.x, point.y, point.z);
}

void DMeSaveData(DMeStream& stream, const KrGeVector3d& vector)
{
    stream.Write(vector.x, vector.y, vector.z);
}

void DMeSaveData(DMeStream& stream, const PLxColor& color)
{
    stream.Write(color.red, color.green, color.blue, color.alpha);
}

void DMeLoadData(DMeStream& stream, KrGePoint2d& point)
{
    stream.Read(point.x, point.y);
}

void DMeLoadData(DMeStream& stream, KrGePoint3d& point)
{
    stream.Read(point.x, point.y, point.z);
}

void DMeLoadData(DMeStream& stream, KrGeVector3d& vector)
{
    stream.Read(vector.x, vector.y, vector.z);
}

void DMeLoadData(DMeStream& stream, PLxColor& color)
{
    stream.Read(color.red, color.green, color.blue, color.alpha);
}

const DMeMetaType& _InitMeta(const PLxColor*)
{
    return kPlatformLibrary.Value<PLxColor>(L"PLxColor", HNxGUID("0B1C5E52-6F0A-4E37-9D51-3A7C20E4B103"), 0);
}
