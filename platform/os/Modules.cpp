/*
 * Keeps one table of attached modules and loaded text files, each under a handle with a count of
 * its uses. A module is known by its entry function, so loading it again finds the same record,
 * while a text file gets a new record at each load. Freeing the last use runs the entry once more,
 * if there is one, and then drops the record. One lock guards the table.
 */
#include "platform/os/Modules.h"

#include "platform/os/Diagnostics.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/util/Immortal.h"
#include "platform/util/Numbers.h"
#include "platform/util/ScopeGuards.h"

#include <map>
#include <mutex>

namespace
{

using TextTable = std::map<uint32_t, std::wstring>;

struct Module
{
    DllMainFunction entry = nullptr; ///< Null for a data file.
    TextTable texts;
    int uses = 1;
};

struct Loader
{
    HMODULE Add(Module module)
    {
        // Handles are the numbers 1, 2, 3 and so on, not addresses, so they must not be
        // dereferenced, and null is never given out.
        const auto handle = reinterpret_cast<HMODULE>(++lastHandle);
        modules.emplace(handle, std::move(module));
        return handle;
    }

    Module* Find(HMODULE handle)
    {
        const auto found = modules.find(handle);
        return found != modules.end() ? &found->second : nullptr;
    }

    std::recursive_mutex mutex; ///< Held while an entry runs, which may load and free other modules.
    // A map keeps its records in place, so a pointer from Find outlives the loading of other
    // modules by an entry.
    std::map<HMODULE, Module> modules;
    uintptr_t lastHandle = 0;
};

Loader& TheLoader()
{
    static const Immortal<Loader> loader;
    return *loader;
}

// One bad line rejects the whole table. The line "0x1F Save" gives the text "Save" under id 31;
// "0x1F" with no text after it is malformed, and so is an id used twice.
std::optional<TextTable> ParseTextTable(std::string_view content)
{
    if (!HNx::IsValidUtf8(content))
        return std::nullopt;
    const std::wstring wide = HNx::MakeWideString(content);
    TextTable texts;
    for (std::wstring_view line : HNx::Split(wide, L'\n'))
    {
        line = HNx::Trim(line);
        if (line.empty() || line.starts_with(L'#'))
            continue;
        const auto id = HNx::ScanUInt32(line, 16);
        const std::wstring_view text = line.substr(id.length);
        const bool wellFormed = line.starts_with(L"0x") && !id.outOfRange && text.starts_with(L' ');
        // Trimmed before it is unescaped, so blanks that come from an escape are kept.
        if (!wellFormed || !texts.emplace(id.value, HNx::Unescape(HNx::Trim(text))).second)
        {
            OutputDebugStringW(L"Malformed or repeated text: " + std::wstring(line) + L'\n');
            return std::nullopt;
        }
    }
    return texts;
}

} // namespace

HMODULE LoadModule(DllMainFunction entry)
{
    Loader& loader = TheLoader();
    const std::lock_guard lock(loader.mutex);
    if (const HMODULE loaded = FindModule(entry))
    {
        ++loader.Find(loaded)->uses;
        return loaded;
    }

    // Recorded before the entry runs, so the entry can already look up its own handle. The guard
    // undoes this both when the entry answers 0 and when it throws; the entry then sees a detach
    // as well.
    const HMODULE handle = loader.Add({entry, {}});
    ScopeExit detach([handle] { FreeLibrary(handle); });
    if (entry(handle, DLL_PROCESS_ATTACH, nullptr) == 0)
        return nullptr;
    detach.Dismiss();
    return handle;
}

HMODULE FindModule(DllMainFunction entry)
{
    const std::lock_guard lock(TheLoader().mutex);
    for (const auto& [handle, module] : TheLoader().modules)
    {
        if (module.entry == entry)
            return handle;
    }
    return nullptr;
}

HMODULE LoadLibraryExW(std::wstring_view path, uint32_t flags)
{
    // The flags are compared as a whole, so a further bit makes the load fail. Reading and parsing
    // come before the lock, so that a slow disk does not hold up other threads.
    const auto content = flags == LOAD_LIBRARY_AS_DATAFILE ? HNx::ReadTextFile(path) : std::nullopt;
    std::optional<TextTable> texts = content ? ParseTextTable(*content) : std::nullopt;
    if (!texts)
        return nullptr;
    const std::lock_guard lock(TheLoader().mutex);
    return TheLoader().Add({nullptr, std::move(*texts)});
}

std::wstring LoadStringW(HMODULE dataFile, uint32_t id)
{
    const std::lock_guard lock(TheLoader().mutex);
    const Module* module = TheLoader().Find(dataFile);
    // Copied under the lock, so the text stays valid after the file is freed.
    return module && module->texts.contains(id) ? module->texts.at(id) : std::wstring();
}

bool FreeLibrary(HMODULE handle)
{
    Loader& loader = TheLoader();
    const std::lock_guard lock(loader.mutex);
    Module* module = loader.Find(handle);
    if (!module)
        return false;
    if (--module->uses == 0)
    {
        // The record is still in the table while the entry detaches, so its handle works until the
        // entry returns.
        if (module->entry)
            module->entry(handle, DLL_PROCESS_DETACH, nullptr);
        loader.modules.erase(handle);
    }
    return true;
}

bool DisableThreadLibraryCalls(HMODULE module)
{
    const std::lock_guard lock(TheLoader().mutex);
    return TheLoader().Find(module) != nullptr;
}
