/*
 * Enters each translator in a registry when it is constructed, takes it out when it is destroyed,
 * and finds it there by internal name.
 */
#include "platform/database/HNxStringTranslator.h"

#include "platform/util/InstanceRegistry.h"

HNxStringTranslator::HNxStringTranslator(std::string_view internalName) : m_internalName(internalName)
{
    InstanceRegistry<const HNxStringTranslator>::Add(this);
}

HNxStringTranslator::~HNxStringTranslator()
{
    InstanceRegistry<const HNxStringTranslator>::Remove(this);
}

const HNxStringTranslator* HNxStringTranslator::Translator(std::string_view internalName)
{
    return InstanceRegistry<const HNxStringTranslator>::Find(internalName, &HNxStringTranslator::InternalName);
}
