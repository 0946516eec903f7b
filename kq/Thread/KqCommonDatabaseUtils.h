#pragma once

#include "platform/Export.h"
#include "platform/util/HNxResult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The file and text rules that the thread and the fastener database share.
namespace KqCommonDatabaseUtils
{

/// The folder of the table workbooks, with a closing separator.
KQ_API std::wstring GetXLSDir();

/// Gives the path of a file in the table folder, whether or not it exists. An ".xls" name gives way to an ".xlsx" twin.
/// @return whether the file exists.
bool ResolveSpreadsheetPath(std::wstring_view fileName, std::wstring& path);

/// Both answer the path of an existing file. For a missing one they tell the user its path and answer an empty text.
std::wstring ResolveSpreadsheetPathOrPostResult(std::wstring_view fileName, const HNxError& error);
std::wstring ResolveSpreadsheetPathOrPostMessage(std::wstring_view fileName, std::wstring_view messageKey);

/// The number that the text starts with, its decimal mark a point or a comma; so "1/4" is 1. A text with more than one
/// of those before its last character is 0.
double ParseDecimalText(std::wstring_view text);

/// The first run of digits; -1 when there is none.
int32_t ParseOrderNumber(std::wstring_view text);

/// Keeps the first of equal texts, and their order.
void RemoveDuplicateStrings(std::vector<std::wstring>& texts);

/// Into ordinal order.
void SortUniqueStrings(std::vector<std::wstring>& texts);

std::wstring ToUpper(std::wstring_view text);
bool ContainsString(const std::vector<std::wstring>& texts, std::wstring_view text);
std::wstring Trim(std::wstring_view text);

} // namespace KqCommonDatabaseUtils
