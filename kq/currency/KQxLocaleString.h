#pragma once

#include "platform/database/DMeAllocator.h"
#include "platform/os/Language.h"

#include <string>
#include <string_view>

class DMeStream;
class KQxXmlElement;

/// A display text in several languages. Where it lies decides how it behaves: a global string, in the style library or
/// in no segment, keeps a variant for each language, while a document's string has only its current text.
class KQ_API KQxLocaleString
{
public:
    using LanguageMap = DMeMap<LANGID, std::wstring>;

    KQxLocaleString() = default;

    /// Copies the variants wherever the new string lies.
    KQxLocaleString(const KQxLocaleString&) = default;

    /// A document's string takes the current text alone. A global one takes all the variants of another global one, and
    /// the text of a document's string as its variant for the current language.
    KQxLocaleString& operator=(const KQxLocaleString& source);

    virtual ~KQxLocaleString() = default;

    /// Sets the variant of a global string, and the current text when the language is the current one.
    virtual void SetString(const std::wstring& text, LANGID language);
    virtual void SetString(const std::wstring& text);

    const std::wstring& GetString() const { return m_text; }
    const LanguageMap& GetLanguageMap() const { return m_variants; }
    bool IsGlobal() const;
    bool IsLocal() const { return !IsGlobal(); }

    /// The variants count only between two global strings.
    bool operator==(const KQxLocaleString& other) const;

    /// Prefers the language itself, then another region of it, then the user's language, then English.
    /// @return false, leaving `text` alone, when there is no variant at all.
    bool FindBestMatch(LANGID language, std::wstring& text) const;

    /// Gives a document's string the reference's text in the new language, provided that it still has the reference's
    /// text in the old one.
    void TranslateStyleData(LANGID oldLanguage, LANGID newLanguage, const KQxLocaleString& reference);

    /// Reads the children of that name, or else a plain attribute, and ignores whatever it does not understand. A
    /// document's string is left as it is.
    void LoadAttributes(const KQxXmlElement& element, int32_t version, std::wstring_view name);

    /// Appends a child of that name, with one "Item" for each distinct text.
    /// @return the version written, which is 1.
    int32_t SaveAttributes(KQxXmlElement& element, std::wstring_view name) const;

    /// Writes the current text, without the variants. Beware: the arrows point the way that the text goes.
    void operator>>(DMeStream& stream) const;

    /// Reads the current text.
    void operator<<(DMeStream& stream);

protected:
    std::wstring m_text;
    LanguageMap m_variants;
};
