#include "platform/util/HNxPref_Reg.h"

#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxString.h"

#include <map>

// The file has a line for each key, and one for each value: the key, the name and the text, with tabs between them.

using HNxPref_Reg::Status;

namespace
{

constexpr size_t kFieldsOfValue = 3;

using Values = std::map<std::wstring, std::wstring, HNx::NoCaseLess>;
using Keys = std::map<std::wstring, Values, HNx::NoCaseLess>;

std::wstring PreferencesPath()
{
    return HNxUtil::AddPaths(HNxUtil::GetAppDataPathRoaming(), L"Preferences.txt");
}

std::wstring SubkeyPath(const HKEY& parent, std::wstring_view name)
{
    return (parent.Path() + L'/').append(name);
}

/// Nothing when there is a file that cannot be read, which must not be mistaken for an empty one and replaced.
std::optional<Keys> LoadKeys(const std::wstring& path)
{
    const std::optional<std::string> content = HNx::DoesFileExist(path) ? HNx::ReadTextFile(path) : std::string();
    if (!content)
        return std::nullopt;
    Keys keys{{SubkeyPath(HNxUtil::GetSystemKey(), HNxUtil::GetSystemPreferencesKeyString()), {}}};
    const std::wstring text = HNx::MakeWideString(*content);
    for (const std::wstring_view line : HNx::Split(text, L'\n'))
    {
        if (line.empty())
            continue;
        const std::vector<std::wstring_view> fields = HNx::Split(line, L'\t');
        Values& values = keys[HNx::Unescape(fields[0])];
        if (fields.size() == kFieldsOfValue)
            values[HNx::Unescape(fields[1])] = HNx::Unescape(fields[2]);
    }
    return keys;
}

std::string FileContent(const Keys& keys)
{
    std::wstring text;
    for (const auto& [key, values] : keys)
    {
        text += HNx::Escape(key) + L'\n';
        for (const auto& [name, value] : values)
            text += HNx::Escape(key) + L'\t' + HNx::Escape(name) + L'\t' + HNx::Escape(value) + L'\n';
    }
    return HNx::MakeNarrowString(text);
}

/// Under a lock, so that two processes do not undo each other's changes.
template <class Change>
Status ChangeKeys(Change change)
{
    const std::wstring path = PreferencesPath();
    const std::unique_ptr<LockFile> lock = LockFile::Lock(path + L".lck");
    std::optional<Keys> keys = lock ? LoadKeys(path) : std::nullopt;
    if (!keys)
        return HNxPref_Reg::kAccessDenied;
    change(*keys);
    return HNx::SaveFile(path, FileContent(*keys)) ? HNxPref_Reg::kSuccess : HNxPref_Reg::kAccessDenied;
}

} // namespace

Status HNxPref_Reg::OpenKey(const HKEY& parent, std::wstring_view name, HKEY& key)
{
    if (!parent.IsOpen())
        return kInvalidKey;
    const std::optional<Keys> keys = LoadKeys(PreferencesPath());
    if (!keys)
        return kAccessDenied;
    if (!keys->contains(SubkeyPath(parent, name)))
        return kNotFound;
    key = HKEY(SubkeyPath(parent, name));
    return kSuccess;
}

Status HNxPref_Reg::CreateKey(const HKEY& parent, std::wstring_view name, HKEY& key)
{
    if (const Status opened = OpenKey(parent, name, key); opened != kNotFound)
        return opened;
    const Status created = ChangeKeys([&](Keys& keys) { keys.try_emplace(SubkeyPath(parent, name)); });
    if (created == kSuccess)
        key = HKEY(SubkeyPath(parent, name));
    return created;
}

Status HNxPref_Reg::Read(const HKEY& key, std::wstring_view name, std::wstring& value)
{
    if (!key.IsOpen())
        return kInvalidKey;
    std::optional<Keys> keys = LoadKeys(PreferencesPath());
    if (!keys)
        return kAccessDenied;
    const Values& values = (*keys)[key.Path()];
    const auto found = values.find(name);
    if (found == values.end())
        return kNotFound;
    value = found->second;
    return kSuccess;
}

Status HNxPref_Reg::Read(const HKEY& key, std::wstring_view name, bool& value)
{
    std::wstring text;
    if (const Status status = Read(key, name, text); status != kSuccess)
        return status;
    if (text != L"0" && text != L"1")
        return kWrongType;
    value = text == L"1";
    return kSuccess;
}

Status HNxPref_Reg::Write(const HKEY& key, std::wstring_view name, std::wstring_view value)
{
    if (!key.IsOpen())
        return kInvalidKey;
    return ChangeKeys([&](Keys& keys) { keys[key.Path()][std::wstring(name)] = value; });
}

Status HNxPref_Reg::Write(const HKEY& key, std::wstring_view name, bool value)
{
    return Write(key, name, value ? L"1" : L"0");
}

HKEY HNxUtil::GetSystemKey()
{
    return HKEY(L"HKEY_CURRENT_USER/Morvelin/System");
}

std::wstring HNxUtil::GetSystemPreferencesKeyString()
{
    return L"Preferences";
}
