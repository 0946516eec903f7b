#include "tests/support/HostTest.h"

#include "platform/util/HNxString.h"

void HostTest::Reopen(std::unique_ptr<SampleDocument>& document, const DMeStoredTypes& storedTypes) const
{
    const std::wstring path = m_folder.Path(L"Reopened.kqd");
    const UFRxDocumentType type = document->Document().Type();
    const bool isSaved = document->Save(path, storedTypes).IsSuccess();
    document.reset();
    if (isSaved)
        document = SampleDocument::Open(path, type);
    if (document)
        return;

    std::string reasons = isSaved ? "The document did not open." : "The document was not saved.";
    for (const HNxResult& result : HNx::TakeReportedResults())
        reasons += " " + HNx::MakeNarrowString(result.GetString());
    throw std::runtime_error(reasons);
}

void HostTest::InAnotherProcess(const std::function<void()>& steps)
{
    ASSERT_EXIT((steps(), std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS)), testing::ExitedWithCode(0), "");
}

std::vector<uint32_t> HostTest::TakeReportedCodes()
{
    std::vector<uint32_t> codes;
    for (const HNxResult& result : HNx::TakeReportedResults())
        codes.push_back(result.Code());
    return codes;
}
