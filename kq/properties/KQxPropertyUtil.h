#pragma once

#include "platform/com/Variant.h"
#include "platform/storage/PropertyIds.h"

#include <string>

class KQxPropertyManager;

/// Every pointer that receives a result may be null, unless it is a buffer.
namespace KQxPropertyUtil
{

/// Enough for the text of any amount or number.
inline constexpr size_t kNumberTextSize = 260;

/// The amount as the user's locale writes it. For zero the answer is true and nothing is written.
/// @return false when there is no buffer or the text does not fit.
KQ_API bool CurrencyToString(CY amount, wchar_t* buffer, size_t size);

/// Reads an amount in the user's locale, cut off after four decimals. An empty text is zero.
/// @return false, leaving the amount alone, when the text has no number or the number is too large.
KQ_API bool StringToCurrency(const wchar_t* text, CY* amount);

/// With a decimal point and at most ten decimals; from 1e15 on with an exponent.
/// @return false, leaving the buffer alone, when the text does not fit.
KQ_API bool PropDouble2String(wchar_t* buffer, size_t size, double value);

/// Translate between the host's numbers for the design-tracking properties and their sets and ids. The VARTYPE is the
/// host's own for that number, and need not be the property's.
/// @{
KQ_API bool GetDTPropInfo(uint32_t info, GUID* fmtid, PROPID* id, int32_t* wireType);
KQ_API bool FindDTPropByInfo(const GUID& fmtid, PROPID id, uint32_t* info);
/// @}

/// The three flags of "Table Driven".
/// @{
KQ_API int32_t GenerateTableDrivenPropertyValue(bool first, bool second, bool third);
KQ_API void ParseTableDrivenPropertyValue(int32_t value, bool* first, bool* second, bool* third);
/// @}

/// Gives a member the original values of its master, but for its thumbnail and its flat-pattern measures.
/// @return false when nothing was done, as when the master is unchanged since the last time.
KQ_API bool SyncProperties(KQxPropertyManager* member, KQxPropertyManager* master);

/// The master's path in the name of a member document; any other name is answered whole.
KQ_API std::wstring MasterPathOfMemberPath(std::wstring_view name, bool& notMember);

} // namespace KQxPropertyUtil
