/*
 * Looks up texts by number in resource libraries and fills in their arguments. A text's identifier
 * carries the number of its library; under a number that is not registered, the lookup falls back
 * to the platform's own library, which is opened on first need. One process-wide table behind a
 * single mutex holds the registered libraries and the platform's one.
 */
#include "platform/util/Messages.h"

#include "platform/os/Diagnostics.h"
#include "platform/os/Language.h"
#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxString.h"
#include "platform/util/Immortal.h"

#include <map>
#include <mutex>

namespace
{

constexpr std::wstring_view kPlatformTexts = L"HNxRes.dll";

class DataFileLibraries
{
public:
    void Register(uint32_t number, HMODULE dataFile, std::wstring_view name)
    {
        const std::lock_guard lock(m_mutex);
        // A number that is registered again takes the new file and name. The table only borrows
        // the handle and never frees it.
        m_libraries[number] = {dataFile, std::wstring(name)};
    }

    void Unregister(uint32_t number)
    {
        const std::lock_guard lock(m_mutex);
        m_libraries.erase(number);
    }

    std::wstring Name(uint32_t number)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_libraries.find(number);
        return found != m_libraries.end() ? found->second.name : std::wstring();
    }

    std::wstring Text(HNxStringResource resource)
    {
        // Held until the text has been copied out, because another thread's lookup may meet a
        // changed language pack and free the platform library. PlatformTexts relies on this lock
        // and takes none itself.
        const std::lock_guard lock(m_mutex);
        const auto found = m_libraries.find(resource.Library());
        return LoadStringW(found != m_libraries.end() ? found->second.dataFile : PlatformTexts(), resource.Id());
    }

private:
    struct Library
    {
        HMODULE dataFile = nullptr;
        std::wstring name;
    };

    /// Follows the host to another language pack.
    HMODULE PlatformTexts()
    {
        std::wstring path = HNxUtil::GetLPResourceDLLPath(kPlatformTexts);
        if (path != m_platformTexts.name)
        {
            FreeLibrary(m_platformTexts.dataFile);
            m_platformTexts.dataFile = LoadLibraryExW(path, LOAD_LIBRARY_AS_DATAFILE);
            // Recorded even when the load failed, so the same path is not tried again at every
            // lookup.
            m_platformTexts.name = std::move(path);
        }
        return m_platformTexts.dataFile;
    }

    std::mutex m_mutex;
    std::map<uint32_t, Library> m_libraries;
    Library m_platformTexts;
};

DataFileLibraries& Libraries()
{
    static const Immortal<DataFileLibraries> libraries;
    return *libraries;
}

/// A placeholder without an argument stays as it is.
std::wstring InsertArguments(std::wstring_view text, const std::vector<std::wstring>& arguments)
{
    std::wstring message;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t marked = text[i] == L'%' && i + 1 < text.size() ? text[i + 1] : L'\0';
        // With one argument, "%1" is replaced, while "%2" is copied character by character. "%10"
        // is argument 1 followed by a "0". Inserted text is not scanned again, so a "%2" inside an
        // argument stays.
        if (marked >= L'1' && marked <= L'9' && static_cast<size_t>(marked - L'1') < arguments.size())
            message += arguments[text[++i] - L'1'];
        else
            message += marked == L'%' ? text[++i] : text[i];
    }
    return message;
}

} // namespace

std::wstring HNx::LoadHNxMessage(HNxStringResource resource, const std::vector<std::wstring>& arguments)
{
    return InsertArguments(Libraries().Text(resource), arguments);
}

void HNx::RegisterDataFileLibrary(HMODULE dataFile, uint32_t number, std::wstring_view name)
{
    Libraries().Register(number, dataFile, name);
}

void HNx::UnregisterDataFileLibrary(uint32_t number)
{
    Libraries().Unregister(number);
}

std::wstring HNx::GetDataFileLibraryName(uint32_t number)
{
    return Libraries().Name(number);
}

std::wstring HNxUtil::GetLPResourceDLLPath(std::wstring_view fileName)
{
    return AddPaths(AddPaths(HNx::Settings().languagePacksFolder, GetLanguagePackFolderName(L"Default")), fileName);
}

bool HNxUtil::LoadResModule(bool (*load)())
{
    try
    {
        return load();
    }
    catch (const std::exception& error)
    {
        OutputDebugStringW(HNx::MakeWideString(error.what()) + L'\n');
        return false;
    }
}
