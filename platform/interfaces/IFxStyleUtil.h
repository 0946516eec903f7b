#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <cstdint>
#include <string>

inline constexpr HNxGUID HNxGuidForIFxStyleUtil("7A41C2E0-5B93-4D17-8C60-E92F13B4D502");

/// The host's choice of asset libraries and of the units that it shows their values in.
class KQ_API IFxStyleUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxStyleUtil;

    /// The id of the active asset library of "Materials" or "Colors"; empty when there is none.
    virtual std::wstring GetActiveLibraryId(const std::string& collectionName) const = 0;
    virtual void ActivateLibrary(const std::string& collectionName, const std::wstring& libraryPath,
                                 const std::wstring& libraryName) = 0;

    virtual int32_t GetDisplayUnits() const = 0;
    virtual void SetDisplayUnits(int32_t units) = 0;

    /// Told after the content of an active library has changed.
    virtual void LibraryContentChanged() = 0;
};
