#pragma once

#include "platform/Export.h"
#include "platform/geometry/KrGePoint3d.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

class KQxXmlElement;

/// Describes one edit to the host: a name, named attributes and a value, all held as text.
/// The conversions of all records share their streams, so they belong to one thread at a time.
class KQ_API KQxObjectEditRecord
{
public:
    enum ConversionDisposition
    {
        Strict, ///< The value must take up the whole text.
        Lenient ///< Anything may follow the value.
    };

    class KQ_API exception : public std::exception
    {};

    /// The text does not hold a value of the type asked for.
    class KQ_API unable_to_convert : public exception
    {};

    /// A strict conversion left text behind.
    class KQ_API incomplete_conversion : public exception
    {};

    class KQ_API attribute_not_found : public exception
    {};

    /// The text of one value, in the classic locale. A float keeps 6 digits and a double 15, which is not enough to
    /// read every one back exactly; magnitudes below 1e-12 become 0.
    class KQ_API value_type
    {
    public:
        value_type() = default;
        value_type(std::wstring text) : m_text(std::move(text)) {}
        value_type(const wchar_t* text) : m_text(text) {}
        value_type(int value);
        value_type(unsigned int value);
        value_type(long value);
        value_type(unsigned long value);
        value_type(float value);
        value_type(double value);
        value_type(bool value);
        value_type(const KrGePoint3d& point);
        value_type(const KrGeVector3d& vector);

        /// A narrow text would be taken for a truth value.
        value_type(const char*) = delete;

        std::wstring as_HNxString16(ConversionDisposition = Strict) const { return m_text; }
        bool as_bool(ConversionDisposition disposition = Strict) const;
        int as_int(ConversionDisposition disposition = Strict) const;
        unsigned int as_unsigned_int(ConversionDisposition disposition = Strict) const;
        float as_float(ConversionDisposition disposition = Strict) const;
        double as_double(ConversionDisposition disposition = Strict) const;
        KrGePoint3d as_KrGePoint3d(ConversionDisposition disposition = Strict) const;
        KrGeVector3d as_KrGeVector3d(ConversionDisposition disposition = Strict) const;

    private:
        std::wstring m_text;
    };

    /// Stands for one attribute of a record, which must outlive it. Reading one that the record does not hold throws
    /// `attribute_not_found`; assigning adds it, even to a constant record.
    class KQ_API attribute
    {
    public:
        attribute& operator=(const value_type& value);
        bool exists() const;

        std::wstring as_HNxString16(ConversionDisposition disposition = Strict) const;
        bool as_bool(ConversionDisposition disposition = Strict) const;
        int as_int(ConversionDisposition disposition = Strict) const;
        unsigned int as_unsigned_int(ConversionDisposition disposition = Strict) const;
        double as_double(ConversionDisposition disposition = Strict) const;
        KrGePoint3d as_KrGePoint3d(ConversionDisposition disposition = Strict) const;
        KrGeVector3d as_KrGeVector3d(ConversionDisposition disposition = Strict) const;

    private:
        friend class KQxObjectEditRecord;

        attribute(const KQxObjectEditRecord& record, std::wstring_view name) : m_record(record), m_name(name) {}
        const value_type& value() const;

        const KQxObjectEditRecord& m_record;
        std::wstring m_name;
    };

    KQxObjectEditRecord();
    explicit KQxObjectEditRecord(std::wstring_view name, const value_type& value = value_type(L""));
    KQxObjectEditRecord(const KQxObjectEditRecord& other);
    KQxObjectEditRecord& operator=(const KQxObjectEditRecord& other);
    ~KQxObjectEditRecord();

    const std::wstring& name() const;
    value_type value() const;
    void value(const value_type& value);

    attribute operator[](std::wstring_view name) const { return attribute(*this, name); }
    void clear_attributes();

    /// @return how many attributes were removed: 0 or 1.
    size_t erase_attribute(const std::wstring& name);

    /// Takes the element's name, attributes and text. Attributes that the element lacks stay in the record.
    void LoadFromKQxXmlElement(const KQxXmlElement& element);

    /// Replaces the element, dropping all that it held.
    void SaveToKQxXmlElement(KQxXmlElement& element) const;

private:
    struct Impl;

    Impl* impl() const { return m_impl.get(); }

    std::unique_ptr<Impl> m_impl;
};
