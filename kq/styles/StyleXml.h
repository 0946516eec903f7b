#pragma once

#include "kq/styles/KQxNameDesc.h"
#include "platform/os/Language.h"
#include "platform/util/HNxResult.h"
#include "platform/xml/KQxXmlElement.h"

class FWxStyle;

/// What the readers and writers of library files, export files and style references agree on.
namespace StyleXml
{

inline constexpr std::wstring_view kExport = L"Export";
inline constexpr std::wstring_view kVersion = L"Version";

inline constexpr std::wstring_view kStyle = L"Style";
inline constexpr std::wstring_view kInternalName = L"InternalName";
inline constexpr std::wstring_view kEditFlag = L"EditFlag";
inline constexpr std::wstring_view kVeltrinLibraryId = L"VeltrinLibraryId";

inline constexpr std::wstring_view kName = L"Name";
inline constexpr std::wstring_view kLanguage = L"Language";
inline constexpr std::wstring_view kDescription = L"Description";
inline constexpr std::wstring_view kCategory = L"Category";

inline constexpr std::wstring_view kSubStyle = L"SubStyle";
inline constexpr std::wstring_view kType = L"Type";
inline constexpr std::wstring_view kCollection = L"Collection";
inline constexpr std::wstring_view kLibId = L"LibId";

enum Code : uint32_t
{
    kFileNotRead = 0xE02F0002,
    kFileNotWritten = 0xE02F0003,
    kUnusableXml = 0xE02F0004,
    kItemMissing = 0xE02F0005,
    kUnexpectedValue = 0xE02F0007,
    kStyleNotFound = 0xE02F0008,
    kFileReadInPart = 0xE02F0013,
    kNameTaken = 0xA02F000F,
    kNameRepaired = 0xA02F0010,
    kStyleNotRead = 0xA02F0012,
    kMaterialNotFound = 0xA02F001D,
    kAssetStylesImported = 0xA02F001F
};

/// Reports an error or a warning, and gives it to be returned or thrown as well.
template <class... Texts>
HNxResult Report(Code code, int32_t line, const Texts&... texts)
{
    return HNxErrorN("styles\\KQxStylesManager", code, line, texts...);
}

/// The root of a new file, with the comments that say where it comes from.
/// @param verb "Created" or "Exported".
KQxXmlElement NewRoot(std::wstring_view name, std::wstring_view verb);

/// Appends the style's whole "Style" element.
/// @return the version written.
int32_t AppendStyle(KQxXmlElement& parent, FWxStyle& style);

/// Of a "Name" or a reference element.
LANGID LanguageOf(const KQxXmlElement& element);

/// Puts a carriage return before every line feed that has none, as a description needs.
std::wstring WithCarriageReturns(std::wstring text);

/// Makes the texts those that the style shows. They may be one of the style's own translations.
void ShowTranslation(FWxStyle& style, const KQxNameDesc& texts);

} // namespace StyleXml
