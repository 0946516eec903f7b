#pragma once

#include "platform/util/HNxTextCommand.h"

/// The text command "SelSetHWM": shows or clears the largest size that a selection set has had after an add.
class FWxSSHWMCommand : public HNxTextCommand
{
public:
    /// Makes the one instance.
    static void Register();

    static void RaiseHighWaterMark(size_t setSize);

    std::wstring Execute(const HNxTextCommandParameters& parameters) override;

private:
    FWxSSHWMCommand();
};
