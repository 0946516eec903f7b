/*
 * Checks how an edit record turns values into text and back, handles named attributes and
 * exchanges itself with an XML element. Strict reading rejects text left over after a value, while
 * lenient reading ignores it. Both refuse text that does not begin with a fitting value.
 */
#include "kq/currency/KQxObjectEditRecord.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/Xml.h"

#include <gtest/gtest.h>

namespace
{

using Record = KQxObjectEditRecord;
using Value = Record::value_type;

TEST(EditRecordTest, WritesEachTypeInItsOwnPrecision)
{
    // Floats get 6 significant digits and doubles 15. 1e-12 is still written, but -1e-13 becomes
    // 0, as does 1e-15 inside a point, and a negative zero loses its sign.
    const std::pair<Value, const wchar_t*> cases[] = {
        {-12, L"-12"},
        {4294967295u, L"4294967295"},
        {true, L"1"},
        {0.1f, L"0.1"},
        {1234567.0f, L"1.23457e+06"},
        {1.0 / 3, L"0.333333333333333"},
        {1e-12, L"1e-12"},
        {-1e-13, L"0"},
        {-0.0f, L"0"},
        {KrGePoint3d{1, 0.5, 1e-15}, L"(1,0.5,0)"},
        {KrGeVector3d{-1, 2.0 / 3, 0}, L"(-1,0.666666666666667,0)"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.as_HNxString16(), text);
}

TEST(EditRecordTest, StrictReadingAllowsNothingAfterANumber)
{
    EXPECT_EQ(Value(L" 12").as_int(Record::Strict), 12);
    // The minus sign wraps around, so -1 reads as 2^32 - 1.
    EXPECT_EQ(Value(L"-1").as_unsigned_int(Record::Strict), 4294967295u);
    EXPECT_THROW(Value(L"12 ").as_int(Record::Strict), Record::incomplete_conversion);
    EXPECT_THROW(Value(L"abc").as_int(Record::Lenient), Record::unable_to_convert);
    // One more than the largest int: lenient reading forgives trailing text, not overflow.
    EXPECT_THROW(Value(L"2147483648").as_int(Record::Lenient), Record::unable_to_convert);
    EXPECT_THROW(Value(L"2").as_bool(Record::Lenient), Record::unable_to_convert);

    // The failures above have left the shared streams usable.
    EXPECT_EQ(Value(L"12abc").as_int(Record::Lenient), 12);
    EXPECT_TRUE(Value(L"1").as_bool(Record::Strict));
    EXPECT_EQ(Value(L"0.5,1").as_float(Record::Lenient), 0.5f);
}

TEST(EditRecordTest, PointsMayBeSpacedOut)
{
    EXPECT_EQ(Value(L" ( 1 , -2 ,3e1 ) ").as_KrGePoint3d(Record::Strict), (KrGePoint3d{1, -2, 30}));
    EXPECT_EQ(Value(L"(1,2,3) x").as_KrGeVector3d(Record::Lenient), (KrGeVector3d{1, 2, 3}));
    EXPECT_THROW(Value(L"(1,2,3) x").as_KrGePoint3d(Record::Strict), Record::incomplete_conversion);
    for (const wchar_t* text : {L"", L"(1,2)", L"(1,2,3", L"[1,2,3]", L"(1;2;3)"})
        EXPECT_THROW(Value(text).as_KrGePoint3d(Record::Lenient), Record::unable_to_convert) << text;
}

TEST(EditRecordTest, OnlyAssignmentAddsAnAttributeAndCopiesAreDeep)
{
    Record record(L"Edit", 5);
    EXPECT_THROW(record[L"Depth"].as_int(), Record::attribute_not_found);
    // The failed read above must not have created the attribute.
    EXPECT_FALSE(record[L"Depth"].exists());
    record[L"Depth"] = 2.5;

    Record copy;
    copy = record;
    EXPECT_EQ(record.erase_attribute(L"Depth"), 1u);
    EXPECT_EQ(record.erase_attribute(L"Depth"), 0u);
    EXPECT_EQ(copy[L"Depth"].as_double(), 2.5);
    EXPECT_EQ(copy.value().as_int(), 5);
}

TEST(EditRecordTest, SavingReplacesTheElementAndOrdersAttributesByCodeUnit)
{
    Record record(L"Edit", L"text");
    // In UTF-16, U+10000 is the pair D800 DC00, and D800 is below FF5E, so it sorts before U+FF5E
    // despite its higher code point.
    for (const wchar_t* name : {L"\uFF5E", L"b", L"\U00010000", L"a"})
        record[name] = 1;
    KQxXmlElement element = Xml(L"<Old gone='1'><Child/></Old>");

    record.SaveToKQxXmlElement(element);

    EXPECT_EQ(element.xml(), L"<Edit a=\"1\" b=\"1\" \U00010000=\"1\" \uFF5E=\"1\">text</Edit>");
}

TEST(EditRecordTest, LoadingKeepsTheAttributesThatTheElementLacks)
{
    Record record(L"Old");
    record[L"kept"] = 1;
    record[L"replaced"] = 2;
    KQxXmlElement element = Xml(L"<New replaced='3'>4</New>");

    // Attributes are merged by name, so replaced goes from 2 to 3 and kept stays 1, while the
    // record's name and value are taken over from the element.
    record.LoadFromKQxXmlElement(element);

    EXPECT_EQ(record.name(), L"New");
    EXPECT_EQ(record[L"kept"].as_int(), 1);
    EXPECT_EQ(record[L"replaced"].as_int(), 3);
    EXPECT_EQ(record.value().as_int(), 4);
}

} // namespace
