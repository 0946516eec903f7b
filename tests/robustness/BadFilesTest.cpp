// A short round by default. These environment variables make another:
//   KQ_BAD_FILES_COUNT  how many inputs each reader gets
//   KQ_BAD_FILES_SEED   which series of inputs
//   KQ_BAD_FILES_FIRST  the number of the first input, to repeat a failure or to share a long run among processes
// A long run is much quicker with TMPDIR on a file system in memory.

#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "tests/robustness/Subjects.h"
#include "tests/robustness/Trial.h"
#include "tests/support/AssetTest.h"

#include <cstdio>

// Beside the reader, so that the test's parameters are named after it.
static void PrintTo(const KnownReader& reader, std::ostream* out)
{
    *out << reader.name;
}

namespace
{

constexpr uint32_t kShortRound = 200;

uint32_t Setting(std::wstring_view variable, uint32_t usual)
{
    const std::wstring text = HNxUtil::GetEnvVar(variable);
    return text.empty() ? usual : static_cast<uint32_t>(std::stoul(text));
}

class BadFiles : public AssetTest, public testing::WithParamInterface<KnownReader>
{};

TEST_P(BadFiles, GiveOnlyTheReadersOwnError)
{
    const Reader reader = GetParam().prepare(m_folder);
    const auto feed = [&](Mutator& mutator) {
        return ShowingErrors(m_host, [&] { return reader.read(reader.damage(mutator), mutator); });
    };

    const Trial trial{.seed = Setting(L"KQ_BAD_FILES_SEED", 1),
                      .firstInput = Setting(L"KQ_BAD_FILES_FIRST", 0),
                      .inputCount = Setting(L"KQ_BAD_FILES_COUNT", kShortRound)};
    const Trial::Outcome outcome = trial.Run({feed});
    std::printf("%s: %u inputs, %u accepted\n", GetParam().name, outcome.fed, outcome.accepted);
    for (const Trial::Failure& failure : outcome.failures)
        ADD_FAILURE() << "Seed " << trial.seed << ", input " << failure.input << ":\n" << failure.report;

    // Damage that is always refused, or never, does not reach far.
    if (outcome.fed >= kShortRound)
    {
        EXPECT_GT(outcome.accepted, outcome.fed / 20);
        EXPECT_LT(outcome.accepted, outcome.fed);
    }
}

// Each file in a reader's folder is an input in the fuzz targets' form, with which the reader once failed.
TEST_P(BadFiles, GiveOnlyTheReadersOwnErrorForWhatFuzzingFound)
{
    const std::wstring folder = HNx::MakeWideString(KQ_FOUND_INPUTS) + HNx::MakeWideString(GetParam().name);
    const Reader reader = GetParam().prepare(m_folder);
    for (const std::wstring& name : HNx::ListFolder(folder))
    {
        const std::string input = HNx::ReadTextFile(HNxUtil::AddPaths(folder, name)).value();
        const auto feed = [&](Mutator&) { return ShowingErrors(m_host, [&] { return ReadFuzzInput(reader, input); }); };
        // Not the trial's first input, which must be accepted.
        for (const Trial::Failure& failure : Trial{.firstInput = 1}.Run({feed}).failures)
            ADD_FAILURE() << HNx::MakeNarrowString(name) << ":\n" << failure.report;
    }
}

INSTANTIATE_TEST_SUITE_P(, BadFiles, testing::ValuesIn(kReaders), testing::PrintToStringParamName());

using BadFormula = HostTest;

TEST_F(BadFormula, CountlessReferencesToADateDoNotHang)
{
    const auto document = SampleDocument::Create();
    const KQxPropertyManager& manager = *document->Rep().GetKQxPropertyManager();
    manager.Property(KQP::kDesignTracking, KQP::kCreationTime)->SetToNow();
    std::wstring formula = L"=";
    for (int count = 0; count < 100'000; ++count)
        formula += L"<Creation Time>";
    KQxProperty& number = *manager.Property(KQP::kDesignTracking, KQP::kPartNumber);
    number.Value(formula);

    for (const Trial::Failure& failure : Trial().Run({[&](Mutator&) { return !number.Value().empty(); }}).failures)
        ADD_FAILURE() << failure.report;
}

} // namespace
