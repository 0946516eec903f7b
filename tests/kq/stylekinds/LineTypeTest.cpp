/*
 * Checks line types as values and as the source of a drawn line's dashes. The first tests pin down
 * id ranges, native patterns, equality and the scale between two patterns. Later ones pass an id,
 * sometimes with a custom line type, into a PLxLineStyle and read back its dashes or its 16-bit
 * stipple mask. The last one compares stored bytes and loads them again.
 */
#include "kq/stylekinds/KQxLineType.h"
#include "platform/graphics/PLxLineStyle.h"
#include "tests/support/StoredForms.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace KQxLineStyleEnum;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

using Pattern = KQxLineType::Pattern;

TEST(LineTypeTest, IdsFallIntoClassesByRange)
{
    // The bool serves as the repeat count of the string constructor, so a predicate adds its
    // letter once or not at all, and an id in two classes would show two letters.
    const auto classesOf = [](uint32_t id) {
        const KQxLineType type{ENativeStylePattern(id)};
        return std::string(type.IsDocIndependentLineType(), 'D') + std::string(type.IsNativeLineType(), 'N') +
               std::string(type.IsNativeEnglishLineType(), 'E') + std::string(type.IsCustomLineType(), 'C') +
               std::string(type.IsUnsupportedLineType(), 'U') + std::string(type.IsByLayerLineType(), 'L');
    };
    // The ids sit on the edges of the ranges. 28114 is the last N, and 28115 falls into a gap
    // where all six predicates must answer no.
    const std::pair<uint32_t, std::string> cases[] = {{9999, ""},   {10000, "D"}, {28099, "D"}, {28100, "N"},
                                                      {28114, "N"}, {28115, ""},  {28200, "E"}, {28999, ""},
                                                      {29000, "C"}, {31999, "C"}, {32000, "U"}, {0xFFFFFFFF, "L"}};
    for (const auto& [id, classes] : cases)
        EXPECT_EQ(classesOf(id), classes) << id;
}

TEST(LineTypeTest, NativePatternsAreMultiplesOfASinglePrecisionUnit)
{
    // This is 0.038f written out as a double. ElementsAre compares exactly, so the double nearest
    // to 0.038 would not match.
    constexpr double kUnit = 0.0379999987781047821044921875;
    EXPECT_THAT(KQxLineType(kDashed).LineTypePattern(), ElementsAre(12 * kUnit, -3 * kUnit));
    for (const auto id : {kContinuous, kEnglishContinuous, kUnsupported, kByLayer})
        EXPECT_THAT(KQxLineType(id).LineTypePattern(), IsEmpty());

    // The 7 shows that FillNativePattern appends. The continuous id succeeds without adding a
    // value, while 28115 and kByLayer fail and add nothing. For 28114 the unit 2 turns 12 into 24,
    // -3 into -6 and a half into 1.
    Pattern pattern{7};
    EXPECT_TRUE(KQxLineType::FillNativePattern(pattern, kEnglishContinuous, 2));
    EXPECT_FALSE(KQxLineType::FillNativePattern(pattern, ENativeStylePattern(28115), 2));
    EXPECT_FALSE(KQxLineType::FillNativePattern(pattern, kByLayer, 2));
    EXPECT_TRUE(KQxLineType::FillNativePattern(pattern, ENativeStylePattern(28114), 2));
    EXPECT_THAT(pattern, ElementsAre(7, 24, -6, 24, -6, 1, -6, 1, -6, 1, -6));
}

TEST(LineTypeTest, EqualityIsLenientAndAnExactMatchIsNot)
{
    const KQxLineType dash(L"Dash", L"Text", {1, -0.5}, true);
    // Neither comparison implies the other. Operator == forgives a custom type its name's case,
    // second text, flag and tiny differences in length: 1.00009 passes for 1, 1.0002 doesn't.
    // IsExactMatch forgives none of these, yet accepts two kEnglishContinuous types with different
    // names, which == refuses.
    const struct
    {
        KQxLineType a, b;
        bool equal, exact;
    } cases[] = {
        {KQxLineType(kDashed, L"A"), KQxLineType(kDashed, L"B"), true, true},
        {KQxLineType(kByLayer, L"A"), KQxLineType(kByLayer, L"B"), true, true},
        {KQxLineType(kEnglishContinuous, L"A"), KQxLineType(kEnglishContinuous, L"B"), false, true},
        {KQxLineType(kDashed), KQxLineType(kDotted), false, false},
        {KQxLineType(), KQxLineType(kByLayer), true, true},
        {dash, dash, true, true},
        {dash, {L"DASH", L"Text", {1, -0.5}, true}, true, false},
        {dash, {L"Dash", L"Other", {1, -0.5}, true}, true, false},
        {dash, {L"Dash", L"Text", {1, -0.5}, false}, true, false},
        {dash, {L"Dash", L"Text", {1.00009, -0.5}, true}, true, false},
        {dash, {L"Dash", L"Text", {1.0002, -0.5}, true}, false, false},
        {dash, {L"Dash", L"Text", {1}, true}, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << &c - cases;
        EXPECT_EQ(c.a.IsExactMatch(c.b), c.exact) << &c - cases;
    }
}

TEST(LineTypeTest, TheScaleComesFromTheFirstValueWithALength)
{
    // The scale is reported even for a mismatch: 2 / 1 gives 2, then -0.5 * 2 = -1 differs from
    // -1.5, so the result is false with scale 2. Leading zeros are passed over, so {0, -1} and {0,
    // -5} give 5. Without a length to go by, or with different sizes, it is 1.
    const struct
    {
        Pattern a, b;
        bool isScaled;
        float scale;
    } cases[] = {
        {{1, -0.5}, {2, -1}, true, 2},
        {{1, -0.5}, {2, -1.5}, false, 2},
        {{1, -0.5}, {1.00005, -0.5}, true, 1},
        {{0, -1}, {0, -5}, true, 5},
        {{0, -1}, {3, -5}, false, 5},
        {{0, 0}, {0, -5}, false, 1},
        {{0, -1, 2}, {0, -5, 7}, false, 5},
        {{}, {}, true, 1},
        {{1}, {2, -1}, false, 1},
    };
    for (const auto& c : cases)
    {
        float scale = -1;
        EXPECT_EQ(KQxLineType::IsScaledPattern(c.a, c.b, scale), c.isScaled) << &c - cases;
        EXPECT_EQ(scale, c.scale) << &c - cases;
    }
}

TEST(LineTypeTest, ALineStyleTakesItsDashesFromTheIdOrElseFromTheLineType)
{
    const KQxLineType custom(L"Own", L"", {1, -2}, false);
    PLxLineStyle style;
    // kDashedSpace has a native pattern, so the custom type passed along is ignored. The flag
    // false makes the pattern unit negative but leaves the signs of the dashes alone.
    KQxLineType::CreatePLxLineStyle(style, 0.5f, kDashedSpace, 3, false, 0.038f, &custom);
    const double unit = 3 * 0.038f;
    EXPECT_THAT(style.GetDashPattern(), ElementsAre(12 * unit, -12 * unit));
    EXPECT_EQ(style.GetLineDefinition(), PLxLineStyle::LineDefinition::kDashes);
    EXPECT_EQ(std::tuple(style.GetLineWidth(), style.GetPatternUnit(), style.GetPatternStart(), style.GetScale()),
              std::tuple(0.5f, -0.038f, -10000.0f, 3.0f));

    // With the custom type's own id its {1, -2} is used: 1 * 2 * 2 = 4 and -2 * 2 * 2 = -8.
    KQxLineType::CreatePLxLineStyle(style, 1, custom.Id(), 2, true, 2, &custom);
    EXPECT_THAT(style.GetDashPattern(), ElementsAre(4, -8));
    EXPECT_EQ(style.GetPatternUnit(), 2);

    // The style still carries 4 and -8 at the first row, so the call has to clear old dashes. A
    // scale or unit of zero makes kDashed solid, while kEnglishContinuous has no dashes and still
    // isn't solid.
    const std::tuple<uint32_t, float, float, bool> withoutDashes[] = {
        {kContinuous, 1, 1, true}, {kDashed, 0, 1, true}, {kDashed, 1, 0, true}, {kEnglishContinuous, 1, 1, false}};
    for (const auto& [id, scale, patternUnit, isSolid] : withoutDashes)
    {
        KQxLineType::CreatePLxLineStyle(style, 1, id, scale, true, patternUnit, &custom);
        EXPECT_THAT(style.GetDashPattern(), IsEmpty());
        EXPECT_EQ(style.IsSolid(), isSolid);
    }
}

TEST(LineTypeTest, OnlyADashedNativeIdReplacesTheStippleMask)
{
    const std::tuple<uint32_t, uint16_t, bool, uint16_t> cases[] = {{28101, 2, false, 65504}, {28114, 2, false, 63402},
                                                                    {28101, 0, true, 7},      {28100, 2, true, 7},
                                                                    {kByLayer, 2, true, 7},   {29000, 2, false, 7}};
    for (const auto& [id, repeat, isSolid, mask] : cases)
    {
        PLxLineStyle style;
        style.SetCustomPattern(repeat, 7);
        KQxLineType::CreatePLxLineStyleMask(style, id);
        EXPECT_EQ(std::tuple(style.GetRepeatFactor(), style.IsSolid(), style.GetPatternMask()),
                  std::tuple(repeat, isSolid, mask));
    }
}

TEST(LineTypeTest, AnyDashesGiveAStippleMask)
{
    const auto alternating = [](int count) {
        std::vector<double> dashes;
        for (int i = 0; i < count; ++i)
            dashes.push_back(i % 2 == 0 ? 1 : -1);
        return dashes;
    };
    // Sixteen bits are shared out by length, lowest bit first: {3, -1} gives 12 set bits and 4
    // clear ones, 0x0FFF. A run takes at least one bit, so 40 runs are cut off after 16. With an
    // infinite or NaN length every run gets a single bit, and an empty pattern keeps the old mask.
    const std::pair<std::vector<double>, uint16_t> cases[] = {
        {{}, 7},
        {{1}, 0xFFFF},
        {{1, -1}, 0x00FF},
        {{3, -1}, 0x0FFF},
        {{1, -1, 1}, 0xF83F},       // 5 + 5 + 5 bits: the first run grows.
        {{100, -1, 0, -1}, 0x5FFF}, // 16 + 1 + 1 + 1 bits: only the first can shrink.
        {alternating(12), 0x0555},
        {alternating(16), 0x5555},
        {alternating(40), 0x5555},
        {{0, 0, 0}, 0x0007},
        {{INFINITY, -1, 1}, 0x0005},
        {{1, NAN, 1}, 0x0005},
    };
    for (const auto& [dashes, mask] : cases)
    {
        PLxLineStyle style;
        style.SetCustomPattern(3, 7);
        style.SetDashPattern(dashes);
        KQxLineType::CreateCrvxPLxLineStyleMask(style);
        EXPECT_EQ(style.GetPatternMask(), mask) << testing::PrintToString(dashes);
        EXPECT_EQ(style.GetRepeatFactor(), 3);
    }
}

TEST(LineTypeTest, IsStoredFieldByField)
{
    const KQxLineType type(L"Own", L"Text", {1, -2}, true);
    // The expected bytes are written out by hand, so a change to the order or width of a stored
    // field fails even if loading still mirrors saving.
    const Bytes stored = StoreEmbedded(type);
    EXPECT_EQ(stored, StoreEmbedded(type, StoredAs().Version<KQxLineType>(0, [](DMeStream& stream, const auto&) {
                  stream.Write(29000u, L"Own", L"Text", 0x30000002u, 2u, 2u, DMeTypeCode::kDouble, 1.0, -2.0, true);
              })));

    KQxLineType loaded(kDotted);
    LoadEmbedded(stored, loaded);
    EXPECT_EQ(loaded.Id(), 29000u);
    EXPECT_TRUE(loaded.IsExactMatch(type));
}

} // namespace
