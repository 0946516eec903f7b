#pragma once

#include "host/SampleDocument.h"
#include "host/SampleHost.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxResult.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

/// A test inside the sample host, which works in a temporary folder with its own copy of the sample data. When the test
/// ends, the platform's settings are given back and the results that it left reported are forgotten.
class HostTest : public testing::Test
{
protected:
    /// Saves the document to the folder, closes it and opens it again.
    /// @throws std::runtime_error, with what was reported, when either fails.
    void Reopen(std::unique_ptr<SampleDocument>& document, const DMeStoredTypes& storedTypes = {}) const;

    /// Runs the steps in a child process, so that this one knows nothing of them but the files they leave.
    static void InAnotherProcess(const std::function<void()>& steps);

    /// The codes of the results that have reached the host since the last call.
    static std::vector<uint32_t> TakeReportedCodes();

    const ScopeExit<void (*)()> m_forgetReports{[] { HNx::TakeReportedResults(); }};
    const ScopedValue<HNxSettings> m_settings{HNx::Settings()};
    TempFolder m_folder;
    SampleHost m_host{m_folder.Path()};
};
