#pragma once

#include "host/SampleHost.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxErrorNotice.h"

#include <string>
#include <vector>

/// Keeps what the library posts until the host shows it.
class SampleErrorNotice final : public SampleHostService, public IFxErrorNotice
{
public:
    void PostError(std::wstring_view text) override;

    /// The sample host has no texts of its own: the notice is the key, followed by the arguments in quotes.
    void PostKeyedMessage(std::wstring_view key, Argument first, Argument second, Argument third) override;

    /// What was posted since the last call, oldest first.
    std::vector<std::wstring> TakeNotices();

private:
    std::vector<std::wstring> m_notices;
    DMeStaticInterface m_offer{kId, *this};
};
