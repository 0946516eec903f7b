/*
 * Turns numbers, truth values, points and vectors into the text that a value_type holds, and back.
 * The constructors here write through Writer and the as_ methods read through SharedStream, which
 * keeps one stream for each direction and type it is used with. Such a stream is refilled by the
 * next conversion of the same type, so every helper copies its result out before it returns. A
 * read that fails throws and leaves the stored text as it was.
 */
#include "kq/currency/KQxObjectEditRecord.h"

#include <cmath>
#include <sstream>

namespace
{

using Record = KQxObjectEditRecord;

constexpr int kIntegerPrecision = 9;
constexpr int kFloatPrecision = 6;
constexpr int kDoublePrecision = 15;
constexpr double kSmallestMagnitude = 1e-12;

/// The one stream that converts values of type T, refilled with the text. Building a stream costs far more than a
/// conversion does.
template <typename Stream, typename T>
Stream& SharedStream(const std::wstring& text)
{
    // Runs once for each pair of Stream and T, on first use. With the classic locale, a global
    // locale set by the host cannot group digits or write a decimal comma, which would clash with
    // the commas between coordinates.
    static Stream stream = [] {
        Stream classic;
        classic.imbue(std::locale::classic());
        return classic;
    }();
    stream.str(text);
    // The read before may have left the end or fail flag set, and either would make the next
    // extraction fail at once.
    stream.clear();
    return stream;
}

template <typename T>
std::wostringstream& Writer(int precision)
{
    auto& stream = SharedStream<std::wostringstream, T>({});
    stream.precision(precision);
    return stream;
}

template <typename T>
T WithoutNoise(T value)
{
    // For a double, 1e-12 itself is kept, while 5e-13 and -0.0 both become plain 0. NaN compares
    // false and passes through.
    return std::abs(value) < kSmallestMagnitude ? 0 : value;
}

template <typename T>
std::wstring WriteNumber(T value, int precision = kIntegerPrecision)
{
    // Only floating-point types feel the precision; integers print in full and a bool prints as 0
    // or 1.
    auto& stream = Writer<T>(precision);
    stream << value;
    return stream.str();
}

template <typename T>
std::wstring WriteCoordinates(const T& value)
{
    auto& stream = Writer<T>(kDoublePrecision);
    stream << L'(' << WithoutNoise(value.x) << L',' << WithoutNoise(value.y) << L',' << WithoutNoise(value.z) << L')';
    return stream.str();
}

template <typename T>
T ReadNumber(const std::wstring& text, Record::ConversionDisposition disposition)
{
    auto& stream = SharedStream<std::wistringstream, T>(text);
    T value{};
    // This also fails for an integer too large for T and for a bool other than 0 or 1.
    if (!(stream >> value))
        throw Record::unable_to_convert();
    // A number that ends the text makes the stream run into the end, so "12" passes. For an int,
    // "12 " and "12.5" stop earlier and are refused; a lenient read gives 12 for all three.
    if (disposition == Record::Strict && !stream.eof())
        throw Record::incomplete_conversion();
    return value;
}

bool Consume(std::wistream& stream, wchar_t expected)
{
    // Extraction skips white space first, so "( 1 , 2 , 3 )" reads like "(1,2,3)".
    wchar_t character = 0;
    return stream >> character && character == expected;
}

} // namespace

KQxObjectEditRecord::value_type::value_type(int value) : m_text(WriteNumber(value)) {}

KQxObjectEditRecord::value_type::value_type(unsigned int value) : m_text(WriteNumber(value)) {}

KQxObjectEditRecord::value_type::value_type(long value) : m_text(WriteNumber(value)) {}

KQxObjectEditRecord::value_type::value_type(unsigned long value) : m_text(WriteNumber(value)) {}

KQxObjectEditRecord::value_type::value_type(float value) : m_text(WriteNumber(WithoutNoise(value), kFloatPrecision)) {}

KQxObjectEditRecord::value_type::value_type(double value) : m_text(WriteNumber(WithoutNoise(value), kDoublePrecision))
{}

KQxObjectEditRecord::value_type::value_type(bool value) : m_text(WriteNumber(value)) {}

KQxObjectEditRecord::value_type::value_type(const KrGePoint3d& point) : m_text(WriteCoordinates(point)) {}

KQxObjectEditRecord::value_type::value_type(const KrGeVector3d& vector) : m_text(WriteCoordinates(vector)) {}

bool KQxObjectEditRecord::value_type::as_bool(ConversionDisposition disposition) const
{
    return ReadNumber<bool>(m_text, disposition);
}

int KQxObjectEditRecord::value_type::as_int(ConversionDisposition disposition) const
{
    return ReadNumber<int>(m_text, disposition);
}

unsigned int KQxObjectEditRecord::value_type::as_unsigned_int(ConversionDisposition disposition) const
{
    return ReadNumber<unsigned int>(m_text, disposition);
}

float KQxObjectEditRecord::value_type::as_float(ConversionDisposition disposition) const
{
    return ReadNumber<float>(m_text, disposition);
}

double KQxObjectEditRecord::value_type::as_double(ConversionDisposition disposition) const
{
    return ReadNumber<double>(m_text, disposition);
}

KrGePoint3d KQxObjectEditRecord::value_type::as_KrGePoint3d(ConversionDisposition disposition) const
{
    auto& stream = SharedStream<std::wistringstream, KrGePoint3d>(m_text);
    KrGePoint3d point;
    if (!(Consume(stream, L'(') && stream >> point.x && Consume(stream, L',') && stream >> point.y &&
          Consume(stream, L',') && stream >> point.z && Consume(stream, L')')))
        throw unable_to_convert();

    // Unlike a number, a point may be followed by white space.
    if (wchar_t further = 0; disposition == Strict && stream >> further)
        throw incomplete_conversion();
    return point;
}

KrGeVector3d KQxObjectEditRecord::value_type::as_KrGeVector3d(ConversionDisposition disposition) const
{
    // Vectors share the syntax, stream and exceptions of points; the subtraction only changes the
    // type.
    return as_KrGePoint3d(disposition) - KrGePoint3d::kOrigin;
}
