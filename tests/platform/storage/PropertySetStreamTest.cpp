/*
 * Takes property sets through their stream format in both directions and compares values or whole
 * byte sequences. One sample set with many kinds of value feeds both the round-trip test and the
 * damage test. Two more tests read a file made by WriteStandardSets and a stream assembled by
 * hand. The last ones cover the decoding of narrow texts and the mapping between a set's
 * identifier and the name of its stream.
 */
#include "platform/storage/PropertySetStream.h"

#include "platform/os/CodePage.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/KQxPropVariantUtil.h"
#include "tests/support/StandardSets.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Variants.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

constexpr HNxGUID kFmtid("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

// Later values are built from earlier ones, so the order of the assignments matters: 10 repeats
// value 5, 11 nests the vector 10, and 12 merges 8 with 2.
PropertySetData EveryKind()
{
    PropertySetData set{kFmtid, {}, {{2, L"Größe \U0001F527"}, {3, L"odd"}}, true};
    set.values[2] = Text(L"Größe \U0001F527");
    set.values[3] = ScopedVariant::FromText("naïve");
    set.values[4] = ScopedVariant::FromBstr(L"b");
    set.values[5] = Number(VT_I2, &PROPVARIANT::iVal, -2);
    set.values[6] = ScopedVariant::FromCurrency({-199900});
    set.values[7] = ScopedVariant::FromGuid(kFmtid);
    set.values[8] = Blob({1, 2, 3});
    set.values[9] = Picture({4, 5, 6, 7, 8}, -1);
    set.values[10] = Vector(VT_I2, {set.values[5], set.values[5], set.values[5]});
    set.values[11] = Vector(VT_VARIANT, {set.values[3], set.values[5], set.values[10], set.values[6]});
    KQxPropVariantUtil::MergePropVariants(&set.values[12], set.values[8], set.values[2]);
    // Only the type is set, so this text has a null pointer. The stream has to keep it apart from
    // the empty text under 14.
    set.values[13].vt = VT_LPWSTR;
    set.values[14] = Text(L"");
    return set;
}

TEST(PropertySetStreamTest, EveryKindOfValueReadsBack)
{
    const Bytes stream = FormatPropertySetStream({EveryKind()});
    const auto sets = ParsePropertySetStream(stream);
    ASSERT_TRUE(sets);
    // Writing the parsed sets again and comparing bytes also covers the kinds that are not checked
    // one by one below, such as the GUID under 7.
    EXPECT_EQ(FormatPropertySetStream(*sets), stream);

    const auto& [fmtid, values, names, caseSensitive, clsid] = sets->at(0);
    EXPECT_EQ(names, EveryKind().names);
    EXPECT_TRUE(caseSensitive);
    EXPECT_STREQ(values.at(3).pszVal, "naïve");
    EXPECT_EQ(values.at(9).pclipdata->pClipData[4], 8);
    // The currency stands behind a nested vector, at index 2, so it is only found if the reader
    // knows exactly where that vector ends.
    EXPECT_EQ(values.at(11).parray->elements.at(3).cyVal.int64, -199900);
    EXPECT_EQ(values.at(13).pwszVal, nullptr);
    EXPECT_STREQ(values.at(14).pwszVal, L"");

    ScopedVariant overriding;
    ScopedVariant original;
    // The parts come back in the order they were merged: the blob of value 8 first, then the text
    // of value 2.
    ASSERT_TRUE(KQxPropVariantUtil::SplitPropVariants(values.at(12), &overriding, &original));
    EXPECT_EQ(overriding.blob.cbSize, 3U);
    EXPECT_STREQ(original.pwszVal, L"Größe \U0001F527");
}

TEST(PropertySetStreamTest, ReadsTheSetsOfAnotherWriter)
{
    const TempFolder folder;
    WriteStandardSets(folder.Path(L"Other.doc"));
    const CompoundStorage file = ReadCompoundFile(folder.Path(L"Other.doc")).value();

    const auto summary = ParsePropertySetStream(file.streams.at(PropertySetStreamName(FMTID_SummaryInformation)));
    ASSERT_TRUE(summary);
    EXPECT_STREQ(summary->at(0).values.at(2).pszVal, "Équerre");

    const auto others = ParsePropertySetStream(file.streams.at(PropertySetStreamName(FMTID_UserDefinedProperties)));
    ASSERT_TRUE(others);
    EXPECT_STREQ(others->at(0).values.at(13).parray->elements.at(1).pszVal, "Rib");
    // The stream named after the user-defined set holds two sets, and the user-defined one is the
    // second.
    const PropertySetData& user = others->at(1);
    EXPECT_EQ(user.fmtid, FMTID_UserDefinedProperties);
    // A named value is reached in two steps: the dictionary gives the id for the name, and the id
    // leads to the value.
    const auto colour = std::ranges::find_if(user.names, [](const auto& entry) { return entry.second == L"Colour"; });
    ASSERT_NE(colour, user.names.end());
    EXPECT_STREQ(user.values.at(colour->first).pszVal, "Grün");
}

TEST(PropertySetStreamTest, ValuesThatNameAStreamOrAStorageSurviveARewrite)
{
    constexpr VARTYPE kStorage = 67;
    constexpr VARTYPE kVersionedStream = 73;
    const HNxGUID::StoredBytes guid = kFmtid.ToBytes();
    Bytes stream{0xFE, 0xFF, 0, 0, 6, 0, 2, 0};
    // Writes each number as four little-endian bytes. A character given this way becomes the
    // character, its terminator and two bytes of padding.
    const auto append = [&](std::initializer_list<uint8_t> numbers) {
        for (const uint8_t number : numbers)
            stream.insert(stream.end(), {number, 0, 0, 0});
    };
    const auto appendGuid = [&] { stream.insert(stream.end(), guid.begin(), guid.end()); };

    // A set with no code page, whose two values have the narrow names "a" and "b".
    appendGuid();
    append({1});
    appendGuid();
    // The set begins at byte 48: 8 bytes, a GUID, the count, another GUID and this offset. It is
    // 64 bytes long and holds 2 properties. Id 2 lies at offset 24 and takes 12 bytes, so id 3
    // follows at 36. Its type, GUID, length and text take 28 bytes, which ends the set at 64.
    append({48, 64, 2, 2, 24, 3, 36, kStorage, 2, 'a', kVersionedStream});
    appendGuid();
    append({2, 'b'});

    const PropertySetList rewritten =
        ParsePropertySetStream(FormatPropertySetStream(ParsePropertySetStream(stream).value())).value();
    const auto held = [&](PROPID id) {
        const PROPVARIANT& value = rewritten.at(0).values.at(id);
        return std::pair(value.vt, Bytes(value.blob.pBlobData, value.blob.pBlobData + value.blob.cbSize));
    };
    // The held bytes are the GUID followed by the terminated name, without the length that stands
    // between them in the stream.
    Bytes versioned(guid.begin(), guid.end());
    versioned.insert(versioned.end(), {'b', 0});
    EXPECT_EQ(held(2), std::pair(kStorage, Bytes{'a', 0}));
    EXPECT_EQ(held(3), std::pair(kVersionedStream, versioned));
    EXPECT_EQ(rewritten.at(0).clsid, kFmtid);
}

TEST(PropertySetStreamTest, NarrowTextsAreReadInTheirCodePage)
{
    const Bytes bytes{0xC3, 0xA9};
    // The same two bytes are one letter in UTF-8 and two characters elsewhere. The unknown page
    // 4711 is expected to give the same text as 1252.
    for (const auto& [codePage, text] : {std::pair(1251, L"Г©"), {65001, L"é"}, {1252, L"Ã©"}, {4711, L"Ã©"}})
        EXPECT_EQ(HNx::FromCodePage(bytes, static_cast<uint16_t>(codePage)), text) << codePage;
}

TEST(PropertySetStreamTest, NoLengthIsTrusted)
{
    const Bytes sound = FormatPropertySetStream({EveryKind()});
    // Each proper prefix has to be refused, including the one that lacks just the last byte.
    for (size_t size = 0; size < sound.size(); ++size)
        EXPECT_FALSE(ParsePropertySetStream(ByteView(sound).first(size))) << size;

    // Whatever is accepted can be written again.
    for (size_t position = 0; position < sound.size(); ++position)
    {
        for (const uint8_t byte : {0x00, 0x0C, 0x20, 0xFF})
        {
            Bytes damaged = sound;
            damaged[position] = byte;
            // A changed byte may still leave a readable stream, for instance when it lands inside
            // a text, so refusal is not demanded here.
            if (const auto sets = ParsePropertySetStream(damaged))
            {
                EXPECT_TRUE(ParsePropertySetStream(FormatPropertySetStream(*sets))) << position;
            }
        }
    }
}

TEST(PropertySetStreamTest, AStreamIsNamedAfterItsSet)
{
    // The example in the published description of the format.
    const HNxGUID published("20001801-5DE6-11D1-8E38-00C04FB9386D");
    EXPECT_EQ(PropertySetStreamName(published), L"\5Bagaaqy23kudbhchAaq5u2chNd");
    // Letter case is ignored on the way back. The result is a list because one stream can hold
    // more than one set.
    EXPECT_EQ(PropertySetsOfStreamName(L"\5bagaaqy23kudbhchaaq5u2chnd"), std::vector{published});
    EXPECT_TRUE(PropertySetsOfStreamName(L"\5Bagaaqy23kudbhchAaq5u2chN9").empty());
    EXPECT_TRUE(PropertySetsOfStreamName(L"Model").empty());
}

} // namespace
