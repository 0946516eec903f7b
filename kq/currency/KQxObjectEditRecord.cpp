/*
 * Stores a named value with named attributes and converts the whole to and from an XML element.
 * The data sits in Impl, behind a pointer that each record owns alone, so copies are deep. An
 * attribute object holds no value itself: it refers to a record and a name, and looks the entry up
 * on each use. Assigning to it creates or replaces the entry, whereas reading a missing one
 * throws.
 */
#include "kq/currency/KQxObjectEditRecord.h"

#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"

#include <map>

struct KQxObjectEditRecord::Impl
{
    std::wstring name;
    // Sorted by name, which fixes the order in which the attributes are saved.
    std::map<std::wstring, value_type, HNx::OrdinalLess> attributes;
    value_type value;
};

// Creates the Impl at once, because the other methods use it without a test.
KQxObjectEditRecord::KQxObjectEditRecord() : m_impl(std::make_unique<Impl>()) {}

KQxObjectEditRecord::KQxObjectEditRecord(std::wstring_view name, const value_type& value) : KQxObjectEditRecord()
{
    impl()->name = name;
    impl()->value = value;
}

KQxObjectEditRecord::KQxObjectEditRecord(const KQxObjectEditRecord& other)
    : m_impl(std::make_unique<Impl>(*other.impl()))
{}

KQxObjectEditRecord& KQxObjectEditRecord::operator=(const KQxObjectEditRecord& other)
{
    // The copy is complete before the old Impl goes, so self-assignment works and a failed copy
    // leaves the record unchanged. References obtained earlier from name() or from an attribute's
    // value() are no longer valid afterwards.
    m_impl = std::make_unique<Impl>(*other.impl());
    return *this;
}

// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
KQxObjectEditRecord::~KQxObjectEditRecord() = default;

const std::wstring& KQxObjectEditRecord::name() const
{
    return impl()->name;
}

KQxObjectEditRecord::value_type KQxObjectEditRecord::value() const
{
    return impl()->value;
}

void KQxObjectEditRecord::value(const value_type& value)
{
    impl()->value = value;
}

void KQxObjectEditRecord::clear_attributes()
{
    impl()->attributes.clear();
}

size_t KQxObjectEditRecord::erase_attribute(const std::wstring& name)
{
    // Names are unique, so the count is 1 or 0.
    return impl()->attributes.erase(name);
}

void KQxObjectEditRecord::LoadFromKQxXmlElement(const KQxXmlElement& element)
{
    impl()->name = element.name();
    for (auto pair = element.attribute_begin(); pair != element.attribute_end(); ++pair)
        impl()->attributes.insert_or_assign(pair->first, pair->second);
    impl()->value = element.text();
}

void KQxObjectEditRecord::SaveToKQxXmlElement(KQxXmlElement& element) const
{
    // A new element replaces whatever the caller's one held, so nothing of its former attributes
    // or text remains.
    element = KQxXmlElement(name());
    for (const auto& [key, value] : impl()->attributes)
        element[key] = value.as_HNxString16();
    element.text(impl()->value.as_HNxString16());
}

KQxObjectEditRecord::attribute& KQxObjectEditRecord::attribute::operator=(const value_type& value)
{
    // Only here does an attribute object add to its record; exists() and value() leave a missing
    // name missing.
    m_record.impl()->attributes.insert_or_assign(m_name, value);
    return *this;
}

bool KQxObjectEditRecord::attribute::exists() const
{
    return m_record.impl()->attributes.contains(m_name);
}

const KQxObjectEditRecord::value_type& KQxObjectEditRecord::attribute::value() const
{
    const auto& attributes = m_record.impl()->attributes;
    // Unlike operator[], find() does not add an empty entry for a missing name.
    const auto found = attributes.find(m_name);
    if (found == attributes.end())
        throw attribute_not_found();
    // The reference points into the record and lasts until the attribute is erased or the record
    // is assigned or destroyed.
    return found->second;
}

std::wstring KQxObjectEditRecord::attribute::as_HNxString16(ConversionDisposition disposition) const
{
    // Like the conversions below, this goes through value(), so a missing attribute throws
    // attribute_not_found before the disposition comes into play.
    return value().as_HNxString16(disposition);
}

bool KQxObjectEditRecord::attribute::as_bool(ConversionDisposition disposition) const
{
    return value().as_bool(disposition);
}

int KQxObjectEditRecord::attribute::as_int(ConversionDisposition disposition) const
{
    return value().as_int(disposition);
}

unsigned int KQxObjectEditRecord::attribute::as_unsigned_int(ConversionDisposition disposition) const
{
    return value().as_unsigned_int(disposition);
}

double KQxObjectEditRecord::attribute::as_double(ConversionDisposition disposition) const
{
    return value().as_double(disposition);
}

KrGePoint3d KQxObjectEditRecord::attribute::as_KrGePoint3d(ConversionDisposition disposition) const
{
    return value().as_KrGePoint3d(disposition);
}

KrGeVector3d KQxObjectEditRecord::attribute::as_KrGeVector3d(ConversionDisposition disposition) const
{
    return value().as_KrGeVector3d(disposition);
}
