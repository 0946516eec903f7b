/*
 * Exercises the preference calls below a system key that each test opens afresh, with the roaming
 * folder set to a temporary one. One test writes in a child process and reads in the parent, the
 * other makes the preferences file read-only and expects each change to be refused.
 */
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxPref_Reg.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace HNxPref_Reg;

namespace
{

class Preferences : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenKey(HNxUtil::GetSystemKey(), HNxUtil::GetSystemPreferencesKeyString(), m_system), kSuccess);
    }

    const TempFolder m_folder;
    // Must follow m_folder, because members are initialised in the order of their declaration and
    // this one asks the folder for a path.
    const ScopedValue<std::wstring> m_roaming{HNx::Settings().roamingFolder, m_folder.Path(L"Roaming")};
    HKEY m_system;
};

} // namespace

TEST_F(Preferences, WrittenByOneProcessAreReadByAnother)
{
    const std::wstring awkward = L" é\t\\n\r\n";
    HKEY key;
    EXPECT_EQ(OpenKey(m_system, L"Key", key), kNotFound);
    const auto write = [&] {
        return CreateKey(m_system, L"Key", key) | Write(key, L"Flag", true) | Write(key, awkward, awkward);
    };
    // The statement runs in a child process, and _Exit skips destructors and exit handlers there,
    // so the writes must have reached the disk by themselves. The key opened in the child means
    // nothing here, hence the OpenKey below.
    EXPECT_EXIT(std::_Exit(write()), testing::ExitedWithCode(kSuccess), "");

    bool flag = false;
    std::wstring text;
    ASSERT_EQ(OpenKey(m_system, L"KEY", key), kSuccess);
    EXPECT_EQ(Read(key, L"flag", flag), kSuccess);
    EXPECT_EQ(Read(key, awkward, text), kSuccess);
    EXPECT_EQ(Read(key, awkward, flag), kWrongType);
    EXPECT_EQ(Read(key, L"Missing", text), kNotFound);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, awkward);
}

TEST_F(Preferences, ThatCannotBeSavedAreReportedAndNotKept)
{
    ASSERT_TRUE(HNx::SetFileReadOnly(m_folder.Write(L"Roaming/Preferences.txt", ""), true));
    HKEY key;
    bool flag = false;

    EXPECT_EQ(CreateKey(m_system, L"Key", key), kAccessDenied);
    EXPECT_EQ(Write(key, L"Flag", true), kInvalidKey);
    EXPECT_EQ(Write(m_system, L"Flag", true), kAccessDenied);
    // A refused write must not linger in memory either.
    EXPECT_EQ(Read(m_system, L"Flag", flag), kNotFound);
}
