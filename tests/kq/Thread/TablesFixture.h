#pragma once

#include "platform/interfaces/IFxFastenerDatabase.h"
#include "platform/interfaces/IFxThreadDatabase.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/HostTest.h"
#include "tests/support/Workbooks.h"

#include <gmock/gmock.h>

#include <memory>

using Texts = std::vector<std::wstring>;

/// The sample host with an empty design-data folder.
class TablesTest : public HostTest
{
protected:
    TablesTest();
    ~TablesTest() override;

    static IFxThreadDatabase& Threads();
    static IFxFastenerDatabase& Fasteners();

    std::wstring TablePath(std::wstring_view fileName) const;
    void WriteThreads(std::string_view sheets) const { WriteWorkbook(TablePath(L"Thread.xlsx"), sheets); }
    void WriteFasteners(std::string_view sheets) const { WriteWorkbook(TablePath(L"Clearance.xlsx"), sheets); }

    /// What was posted since the last call.
    Texts TakeNotices();

    /// Matches the notice of an error with that code and those arguments.
    static testing::Matcher<std::wstring> IsError(const std::wstring& code, const Texts& arguments);

    /// Takes over the iterator, and all that it hands out.
    template <typename Row>
    static std::vector<std::unique_ptr<Row>> Collect(IFxIterator<Row*>* given)
    {
        const std::unique_ptr<IFxIterator<Row*>> iterator(given);
        std::vector<std::unique_ptr<Row>> rows;
        for (iterator->First(); !iterator->IsDone(); iterator->Next())
            rows.emplace_back(iterator->Current());
        return rows;
    }

private:
    ScopedValue<HNxSettings> m_settings{HNx::Settings()};
};
