#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

/// An open key of the user's preferences, or a closed one. It holds no resource.
class HKEY
{
public:
    HKEY() = default;
    explicit HKEY(std::wstring path) : m_path(std::move(path)) {}

    bool IsOpen() const { return !m_path.empty(); }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

/// The user's preferences: a tree of keys with named values, kept in a file of the roaming folder and shared by the
/// user's processes. Names are compared without regard to case. A call that fails leaves its output alone.
namespace HNxPref_Reg
{

/// 0 for success.
using Status = uint32_t;
inline constexpr Status kSuccess = 0;
inline constexpr Status kNotFound = 2;
inline constexpr Status kAccessDenied = 5; ///< The file cannot be read or written.
inline constexpr Status kInvalidKey = 6;
inline constexpr Status kWrongType = 13;

KQ_API Status OpenKey(const HKEY& parent, std::wstring_view name, HKEY& key);
/// A key that exists already is opened.
KQ_API Status CreateKey(const HKEY& parent, std::wstring_view name, HKEY& key);

KQ_API Status Read(const HKEY& key, std::wstring_view name, std::wstring& value);
KQ_API Status Read(const HKEY& key, std::wstring_view name, bool& value);
/// The value is on disk when the call returns.
KQ_API Status Write(const HKEY& key, std::wstring_view name, std::wstring_view value);
KQ_API Status Write(const HKEY& key, std::wstring_view name, bool value);
/// Keeps a literal from being taken for a truth value.
inline Status Write(const HKEY& key, std::wstring_view name, const wchar_t* value)
{
    return Write(key, name, std::wstring_view(value));
}

} // namespace HNxPref_Reg

namespace HNxUtil
{

/// The host's key below HKEY_CURRENT_USER.
KQ_API HKEY GetSystemKey();
/// The name of its subkey of system preferences, which always exists.
KQ_API std::wstring GetSystemPreferencesKeyString();

} // namespace HNxUtil

/// Something that keeps its state below a key of the preferences.
class KQ_API HNxRegPersist
{
public:
    virtual HNxPref_Reg::Status Load(const HKEY& key) = 0;
    virtual HNxPref_Reg::Status Save(const HKEY& key) = 0;
    virtual ~HNxRegPersist() = default;
};
