#include "kq/Thread/KqCommonDatabaseUtils.h"

#include "kq/DesignDataFolder.h"
#include "kq/ErrorNotice.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"
#include "platform/util/Numbers.h"

#include <algorithm>
#include <unordered_set>

namespace KqCommonDatabaseUtils
{

std::wstring GetXLSDir()
{
    return GetLocalizedDesignDataFolder(L"XLS");
}

bool ResolveSpreadsheetPath(std::wstring_view fileName, std::wstring& path)
{
    path = GetXLSDir().append(fileName);
    if (HNx::MakeLowerString(HNx::ExtensionOf(fileName)) == L".xls" && HNxSharedUtil::VerifyFileExists(path + L'x'))
        path += L'x';
    return HNxSharedUtil::VerifyFileExists(path);
}

std::wstring ResolveSpreadsheetPathOrPostResult(std::wstring_view fileName, const HNxError& error)
{
    std::wstring path;
    if (ResolveSpreadsheetPath(fileName, path))
        return path;
    if (!path.empty())
        PostErrorNotice(HNxErrorN(error, path));
    return {};
}

std::wstring ResolveSpreadsheetPathOrPostMessage(std::wstring_view fileName, std::wstring_view messageKey)
{
    std::wstring path;
    if (ResolveSpreadsheetPath(fileName, path))
        return path;
    if (!path.empty())
        PostKeyedNotice(messageKey, path);
    return {};
}

double ParseDecimalText(std::wstring_view text)
{
    if (text.empty())
        return 0.0;

    std::wstring copy(text);
    const auto last = copy.end() - 1;
    std::replace(copy.begin(), last, L',', L'.');
    return std::count(copy.begin(), last, L'.') > 1 ? 0.0 : HNx::ScanAnyDouble(copy).value;
}

int32_t ParseOrderNumber(std::wstring_view text)
{
    const size_t firstDigit = text.find_first_of(L"0123456789");
    return firstDigit == std::wstring_view::npos ? -1 : HNx::ToInt32(text.substr(firstDigit));
}

void RemoveDuplicateStrings(std::vector<std::wstring>& texts)
{
    std::unordered_set<std::wstring> seen;
    std::erase_if(texts, [&](const std::wstring& text) { return !seen.insert(text).second; });
}

void SortUniqueStrings(std::vector<std::wstring>& texts)
{
    std::ranges::sort(texts, HNx::OrdinalLess());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

std::wstring ToUpper(std::wstring_view text)
{
    return HNx::MakeUpperString(text);
}

bool ContainsString(const std::vector<std::wstring>& texts, std::wstring_view text)
{
    return HNx::Contains(texts, text);
}

std::wstring Trim(std::wstring_view text)
{
    return std::wstring(HNx::Trim(text));
}

} // namespace KqCommonDatabaseUtils
