#include "platform/database/DMeAuxData.h"

#include "platform/xml/KQxXmlElement.h"

void DMeAuxData::LoadFromXML(const KQxXmlElement& element)
{
    m_text = element.xml();
}

void DMeAuxData::SaveToXML(KQxXmlElement& parent) const
{
    KQxXmlElement element;
    try
    {
        element.xml(m_text);
    }
    catch (const KQxXmlElement::exception&)
    {
        // Nothing was ever loaded, or the text came from a damaged document.
        return;
    }
    parent.push_back(std::move(element));
}
