/*
 * Builds the text of a name from a translator, which it looks up by internal name on each call,
 * and two suffixes. Rename switches to the user's own text, and Save and Load carry both forms
 * through the stream.
 */
#include "platform/database/HNxTranslatingString.h"

#include "platform/database/DMeMeta.h"
#include "platform/database/HNxStringTranslator.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"

HNxTranslatingString::HNxTranslatingString(const HNxStringTranslator* translator, uint32_t numericSuffix,
                                           std::wstring_view textSuffix)
    : HNxTranslatingString(translator ? translator->InternalName() : std::string(), numericSuffix, textSuffix)
{}

HNxTranslatingString::HNxTranslatingString(std::string_view translatorInternalName, uint32_t numericSuffix,
                                           std::wstring_view textSuffix)
    : m_translatorName(translatorInternalName), m_numericSuffix(numericSuffix), m_textSuffix(textSuffix)
{}

std::wstring HNxTranslatingString::GetString() const
{
    // The translator's name and the suffixes are kept after a rename but no longer shown.
    if (m_isRenamed)
        return m_ownText;

    const HNxStringTranslator* translator = HNxStringTranslator::Translator(m_translatorName);
    std::wstring text = translator ? translator->Translate() : std::wstring();
    if (text.empty())
        text = HNx::MakeWideString(m_translatorName);
    // With no translator for "Part", numeric suffix 2 and text suffix ":1", the result is
    // "Part2:1"; with numeric suffix 0 it is "Part:1".
    if (m_numericSuffix != 0)
        text += HNxConvertor::AsString16(m_numericSuffix);
    return text + m_textSuffix;
}

void HNxTranslatingString::Rename(std::wstring_view text)
{
    m_ownText = text;
    m_isRenamed = true;
}

void HNxTranslatingString::Save(DMeStream& stream) const
{
    stream.Write(m_translatorName, m_numericSuffix, m_textSuffix, m_isRenamed, m_ownText);
}

void HNxTranslatingString::Load(DMeStream& stream)
{
    // The order must match Save, field for field.
    stream.Read(m_translatorName, m_numericSuffix, m_textSuffix, m_isRenamed, m_ownText);
}

const DMeMetaType& _InitMeta(const HNxTranslatingString*)
{
    constexpr HNxGUID kClassGuid("6D2B8A14-93C7-4F05-B1E6-58A0C47D2E39");
    return kPlatformLibrary.Value<HNxTranslatingString>(L"HNxTranslatingString", kClassGuid, 0);
}
