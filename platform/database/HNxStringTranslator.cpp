#include "platform/database/HNxStringTranslator.h"

#include "platform/database/DMeRegistry.h"

using Registry = DMeRegistry<const HNxStringTranslator>;

HNxStringTranslator::HNxStringTranslator(std::string_view internalName) : m_internalName(internalName)
{
    Registry::Add(this);
}

HNxStringTranslator::~HNxStringTranslator()
{
    Registry::Remove(this);
}

const HNxStringTranslator* HNxStringTranslator::Translator(std::string_view internalName)
{
    return Registry::Find(internalName, &HNxStringTranslator::InternalName);
}
