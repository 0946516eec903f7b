#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

/// The words, in the user's language, for the property values that are stored as codes. Words are recognised without
/// regard to case. A list keeps the language in which it was first asked for.
namespace KQxPropertySpecifics
{

KQ_API std::wstring BooleanBoolToString(bool value);
/// True for the word for true and for "TRUE"; false for everything else.
KQ_API bool BooleanStringToBool(std::wstring_view text);

/// The states are 1 to 3; every other number and word stands for state 0.
/// @{
KQ_API std::wstring DesignStateIntToString(int32_t state);
KQ_API int32_t DesignStateStringToInt(std::wstring_view text);
KQ_API std::list<std::wstring> GetDesignStateList();
/// @}

/// An unknown building category stands for category 0, "<None>".
/// @{
KQ_API std::wstring TavroCategoryIntToString(int32_t id);
KQ_API int32_t TavroCategoryStringToInt(std::wstring_view text);
/// @}
KQ_API std::wstring TavroCategoryNone();
KQ_API std::wstring TavroCategoryGeneric();

/// All the categories, sorted by their words: the words, the ids and the English names, position by position.
/// @{
KQ_API std::list<std::wstring> GetTavroCategoryList();
KQ_API const std::vector<int32_t>& TavroCategories();
KQ_API std::list<std::wstring> GetTavroCategoriesNonLocalized();
/// @}

/// The same for the categories that a family file can have.
/// @{
KQ_API std::list<std::wstring> GetTVKCategoryList();
KQ_API const std::vector<int32_t>& TVKCategories();
KQ_API std::list<std::wstring> GetTVKCategoriesNonLocalized();
/// @}

} // namespace KQxPropertySpecifics

/// DesignStateIntToString under a plain name. Answers 0.
extern "C" KQ_API int32_t GetDesignStateString(int32_t state, std::wstring* text);
