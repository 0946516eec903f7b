#pragma once

#include "host/SampleHost.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxPropertyUtil.h"

/// The sample host's one rule for members: a user-defined property "Member:Name" of the master gives its text to the
/// member's design-tracking property "Name".
class SamplePropertyUtil final : public SampleHostService, public IFxPropertyUtil
{
public:
    bool FindRedirects(KQxPropertyManager& master, Redirects& redirects) override;
    void ApplyRedirects(const Redirects& redirects, KQxPropertyManager& member) override;

private:
    DMeStaticInterface m_offer{kId, *this};
};
