/*
 * Checks, copies and dumps a named value; the dumps extend what the base class reports and leave
 * out a type or value that has no text.
 */
#include "kq/attributes/ATxAttribute.h"

#include "kq/attributes/XmlName.h"

bool ATxAttribute::ValidName(std::wstring_view name, bool allowLeadingUnderscore)
{
    // The test for empty comes first because front on an empty view is undefined. A name such as
    // _a can pass only when the underscore is allowed.
    return !name.empty() && (allowLeadingUnderscore || name.front() != L'_') && IsXmlName(name);
}

void ATxAttribute::CopyFrom(const ATxAttribute& source)
{
    DMeIDed::operator=(source);
    m_name = source.m_name;
    m_value = source.m_value;
}

void ATxAttribute::Dump_Name(DMeDumpNames& names) const
{
    DMeIDed::Dump_Name(names);
    names.emplace_back(NameView());
}

void ATxAttribute::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    attributes.Add(L"Name", NameView());
    if (const std::wstring_view type = NameOf(m_value.Type()); !type.empty())
        attributes.Add(L"AttributeType", type);
    if (const auto text = PlainTextOf(m_value))
        attributes.Add(L"Value", *text);
}
