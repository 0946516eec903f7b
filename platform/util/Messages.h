#pragma once

#include "platform/Export.h"
#include "platform/os/Modules.h"

#include <cstdint>
#include <string>
#include <vector>

/// Names a text of the language pack. Bits 16 to 27 of the identifier are the number of its data-file library.
class HNxStringResource
{
public:
    constexpr HNxStringResource(uint32_t id = 0) : m_id(id) {}

    constexpr uint32_t Id() const { return m_id; }
    constexpr uint32_t Library() const { return m_id >> 16 & 0xFFF; }

    bool operator==(const HNxStringResource&) const = default;

private:
    uint32_t m_id;
};

using HNxResTypeBase = HNxStringResource;

namespace HNx
{

/// The text with "%1" to "%9" replaced by the arguments and "%%" by "%". Empty when there is no such text.
/// A library that nobody has registered is looked for among the platform's own texts.
KQ_API std::wstring LoadHNxMessage(HNxStringResource resource, const std::vector<std::wstring>& arguments = {});

/// Makes the texts of a data file available under a library number, until it is unregistered or the file is freed.
KQ_API void RegisterDataFileLibrary(HMODULE dataFile, uint32_t number, std::wstring_view name);
KQ_API void UnregisterDataFileLibrary(uint32_t number);
/// The name that the number is registered under; empty when it is not.
KQ_API std::wstring GetDataFileLibraryName(uint32_t number);

} // namespace HNx

namespace HNxUtil
{

using HNx::LoadHNxMessage;

/// The path of a file of the current language pack, whether or not it exists.
KQ_API std::wstring GetLPResourceDLLPath(std::wstring_view fileName);
/// Runs a module's callback that loads its resource library. False when that answers false or throws.
KQ_API bool LoadResModule(bool (*load)());

} // namespace HNxUtil
