#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <cstdint>

inline constexpr HNxGUID HNxGuidForIFxDocument("3C71D0A4-8E25-4B9F-A6D3-51F0B7C2E948");

/// What the host knows of a document. It is found in the interface set of the document's database.
class KQ_API IFxDocument : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxDocument;

    enum EType : int32_t
    {
        kPart = 1,
        kAssembly = 2,
        kDrawing = 4,
    };

    virtual EType DocumentType() const = 0;
};
