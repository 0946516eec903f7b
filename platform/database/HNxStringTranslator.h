#pragma once

#include "platform/Export.h"
#include "platform/util/Messages.h"

#include <string>
#include <string_view>

/// Gives the display text of an internal name. It can be found by that name for as long as it lives.
class KQ_API HNxStringTranslator
{
public:
    HNxStringTranslator(const HNxStringTranslator&) = delete;
    HNxStringTranslator& operator=(const HNxStringTranslator&) = delete;
    virtual ~HNxStringTranslator();

    /// The oldest translator of that name, or null.
    static const HNxStringTranslator* Translator(std::string_view internalName);

    const std::string& InternalName() const { return m_internalName; }

    /// In the running language; empty when the language pack has no text.
    virtual std::wstring Translate() const = 0;

protected:
    explicit HNxStringTranslator(std::string_view internalName);

private:
    std::string m_internalName;
};

/// Translates through a string resource. That is looked up on each call, so it need not be loaded yet.
class KQ_API HNxMorvelinStringTranslator final : public HNxStringTranslator
{
public:
    HNxMorvelinStringTranslator(std::string_view internalName, HNxStringResource resource)
        : HNxStringTranslator(internalName), m_resource(resource)
    {}

    std::wstring Translate() const override { return HNx::LoadHNxMessage(m_resource); }

private:
    HNxStringResource m_resource;
};
