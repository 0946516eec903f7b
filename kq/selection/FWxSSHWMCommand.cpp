#include "kq/selection/FWxSSHWMCommand.h"

#include <algorithm>

namespace
{

size_t g_highWaterMark = 0;

} // namespace

FWxSSHWMCommand::FWxSSHWMCommand() : HNxTextCommand(L"SelSetHWM", L"Show [or /clear] the selection set high-water mark")
{}

void FWxSSHWMCommand::Register()
{
    static FWxSSHWMCommand command;
}

void FWxSSHWMCommand::RaiseHighWaterMark(size_t setSize)
{
    g_highWaterMark = std::max(g_highWaterMark, setSize);
}

std::wstring FWxSSHWMCommand::Execute(const HNxTextCommandParameters& parameters)
{
    if (!parameters.Positional().empty())
        return L"Usage: SelSetHWM [/clear]\r\n";
    if (parameters.HasFlag(L"clear"))
        g_highWaterMark = 0;
    return L"Selection set high-water mark = " + std::to_wstring(g_highWaterMark);
}
