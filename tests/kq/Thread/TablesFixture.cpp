/*
 * Points the design-data folder at the test's own folder, gives access to the two table databases
 * by their interface GUIDs and turns posted notices into something a test can match.
 */
#include "tests/kq/Thread/TablesFixture.h"

#include "host/SampleErrorNotice.h"
#include "platform/os/Paths.h"

#include <algorithm>

TablesTest::TablesTest()
{
    HNx::Settings().designDataFolder = m_folder.Path();
}

TablesTest::~TablesTest()
{
    // The databases are shared by all tests, so what they have loaded must go before the next test
    // writes its workbooks. The saved settings are a member and are restored after this body has
    // run.
    Threads().Reset();
    Fasteners().Reset();
}

IFxThreadDatabase& TablesTest::Threads()
{
    return dynamic_cast<IFxThreadDatabase&>(*DMe::StaticInterfaceSet()->Find(HNxGuidForIFxThreadDatabase));
}

IFxFastenerDatabase& TablesTest::Fasteners()
{
    return dynamic_cast<IFxFastenerDatabase&>(*DMe::StaticInterfaceSet()->Find(HNxGuidForIFxFastenerDatabase));
}

std::wstring TablesTest::TablePath(std::wstring_view fileName) const
{
    return HNxUtil::AddPaths(HNx::Settings().designDataFolder, L"XLS/Default/").append(fileName);
}

Texts TablesTest::TakeNotices()
{
    return m_host.Get<SampleErrorNotice>().TakeNotices();
}

testing::Matcher<std::wstring> TablesTest::IsError(const std::wstring& code, const Texts& arguments)
{
    // The matcher is used after this function has returned, so the outer lambda copies the code
    // and the arguments. Arguments are looked for with their quotes, so "d1" does not match a
    // notice about "d10".
    return testing::Truly([=](const std::wstring& notice) {
        const auto shows = [&](const std::wstring& part) { return notice.find(part) != std::wstring::npos; };
        return shows(code) &&
               std::ranges::all_of(arguments, [&](const auto& text) { return shows(L'"' + text + L'"'); });
    });
}
