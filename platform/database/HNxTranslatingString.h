#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

class DMeMetaType;
class DMeStream;
class HNxStringTranslator;

/// A name that shows in the running language until the user renames it. An embedded value type.
class KQ_API HNxTranslatingString
{
public:
    HNxTranslatingString() = default;

    /// The translator may be null.
    explicit HNxTranslatingString(const HNxStringTranslator* translator, uint32_t numericSuffix = 0,
                                  std::wstring_view textSuffix = {});

    /// The name is kept even when no translator bears it: one may in another host.
    HNxTranslatingString(std::string_view translatorInternalName, uint32_t numericSuffix, std::wstring_view textSuffix);

    /// The user's own text. Before a rename: the translation (failing that, the internal name), the numeric suffix
    /// unless it is 0, and the text suffix.
    std::wstring GetString() const;

    void Rename(std::wstring_view text);
    bool IsRenamed() const { return m_isRenamed; }

    const std::string& TranslatorInternalName() const { return m_translatorName; }
    uint32_t NumericSuffix() const { return m_numericSuffix; }
    const std::wstring& TextSuffix() const { return m_textSuffix; }

    bool operator==(const HNxTranslatingString&) const = default;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);

private:
    std::string m_translatorName;
    uint32_t m_numericSuffix = 0;
    std::wstring m_textSuffix;
    bool m_isRenamed = false;
    std::wstring m_ownText;
};

KQ_API const DMeMetaType& _InitMeta(const HNxTranslatingString*);
