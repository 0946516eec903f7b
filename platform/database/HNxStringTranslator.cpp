#include "platform/database/HNxStringTranslator.h"

#include "platform/util/Immortal.h"

#include <algorithm>

namespace
{
/// Oldest first.
std::vector<const HNxStringTranslator*>& Translators()
{
    static Immortal<std::vector<const HNxStringTranslator*>> translators;
    return *translators;
}
} // namespace

HNxStringTranslator::HNxStringTranslator(std::string_view internalName) : m_internalName(internalName)
{
    Translators().push_back(this);
}

HNxStringTranslator::~HNxStringTranslator()
{
    std::erase(Translators(), this);
}

const HNxStringTranslator* HNxStringTranslator::Translator(std::string_view internalName)
{
    const auto found = std::ranges::find(Translators(), internalName, &HNxStringTranslator::InternalName);
    return found != Translators().end() ? *found : nullptr;
}
