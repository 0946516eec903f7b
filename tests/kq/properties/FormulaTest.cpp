/*
 * Checks how a property value starting with `=` is turned into text by replacing each `<name>`
 * with that property's value. The tests fill a few properties through the shared fixture, set a
 * formula and compare the result with the untouched formula text. Two further tests build chains
 * of formulas that refer to one another, to show that evaluation stops at a fixed depth and at a
 * bounded size.
 */
#include "kq/properties/KQxPropertyEvaluator.h"
#include "tests/kq/properties/PropertyFixture.h"

namespace
{

using PropertyFormulaTest = PropertyTest;

TEST_F(PropertyFormulaTest, ReferencesAreReplacedAndTheRestStays)
{
    Tracked(kPartNumber).Value(L"B-200");
    Tracked(kDesignStatus).RawDataInt(2);
    Tracked(kMass).RawDataDouble(1.5);
    Tracked(kVolume).RawDataDouble(4);
    Tracked(kValidMassProps).RawDataInt(3);
    Title().Value(L"=Part <part number>");
    AddText(L"+inner+Shown Name", L"'=literal");
    AddText(L"Other", L"=(<Formula>)");
    KQxProperty& formula = AddText(L"Formula", L"");

    // An unknown or empty name gives no text, and a lone `<` or `>` stays: in `=a<b<Part Number>d`
    // the reference starts at the second `<`. A reference back to the formula being evaluated
    // stays as written, also when reached through `Other`. A leading apostrophe marks plain text,
    // so `'=literal` is inserted as `=literal` and not evaluated.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"'=abc", L"=abc"},
        {L"=", L""},
        {L"<Title>", L"<Title>"},
        {L"=<Title>, '<Unknown>'", L"Part B-200, ''"},
        {L"=a<b<Part Number>d", L"a<bB-200d"},
        {L"=x<>y>z", L"xy>z"},
        {L"=<inner> <shown name>", L"=literal =literal"},
        {L"=<Formula> <Other>", L"<Formula> (<Formula>)"},
        {L"=<Design Status> <Mass> <Volume>", L"Pending 1.5 N/A"},
    };
    for (const auto& [text, value] : cases)
    {
        formula.Value(text);
        EXPECT_EQ(formula.Value(), value);
        EXPECT_EQ(formula.Formula(), text);
    }
    EXPECT_STREQ(formula.PropVariant().pwszVal, L"Pending 1.5 N/A");

    // Two calls on one evaluator must give the same text, so evaluation may not use up or extend
    // its own state.
    KQxPropertyEvaluatorFormula evaluator(L"", L"=<Title>", &Custom());
    EXPECT_EQ(evaluator.Value() + evaluator.Value(), L"Part B-200Part B-200");
}

TEST_F(PropertyFormulaTest, ALongChainIsCutOff)
{
    for (int link = 0; link < 2000; ++link)
        AddText(L"P" + std::to_wstring(link), L"=<P" + std::to_wstring(link + 1) + L">");
    // P0 to P255 are 256 formulas that get replaced; the next reference, `<P256>`, is left as
    // text.
    EXPECT_EQ(Custom().Property(L"P0")->Value(), L"<P256>");
}

TEST_F(PropertyFormulaTest, ADoublingChainEndsWithBoundedText)
{
    // Each link names the next one twice, so full replacement would need 2^40 copies of P40. The
    // second `<P1>` of P0 therefore stays unreplaced.
    for (int link = 0; link < 40; ++link)
        AddText(L"P" + std::to_wstring(link),
                L"=<P" + std::to_wstring(link + 1) + L"><P" + std::to_wstring(link + 1) + L">");
    KQxProperty& last = AddText(L"P40", L"x");
    EXPECT_TRUE(Custom().Property(L"P0")->Value().ends_with(L"<P1>"));

    // With a million characters in P40 a limit on depth or on the number of references would not
    // do; the length itself has to stay near sixteen such values.
    last.Value(std::wstring(1'000'000, L'x'));
    EXPECT_LT(Custom().Property(L"P0")->Value().size(), 16'100'000U);
}

} // namespace
