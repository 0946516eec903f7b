/*
 * Sends each diagnostic to the host's hook if one is set. Without one, both boxes pass their text
 * to OutputDebugStringW, whose own hook may still take it before standard error does.
 */
#include "platform/os/Diagnostics.h"

#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"

#include <csignal>
#include <cstdio>

namespace
{

bool IsBeingDebugged()
{
    constexpr std::string_view kField = "TracerPid:";
    const std::string status = HNx::ReadTextFile(L"/proc/self/status").value_or("");
    const size_t field = status.find(kField);
    // The field is 0 when no process traces this one; an unreadable status counts as untraced.
    return field != status.npos && HNx::ToInt32(status.substr(field + kField.size())) != 0;
}

} // namespace

void OutputDebugStringW(std::wstring_view text)
{
    if (const auto& hook = HNx::Settings().debugOutput)
        hook(text);
    else
        std::fputs(HNx::MakeNarrowString(text).c_str(), stderr);
}

void DebugBreak()
{
    // Without hook or debugger nothing is raised, since an unhandled SIGTRAP ends the process.
    if (const auto& hook = HNx::Settings().debugBreak)
        hook();
    else if (IsBeingDebugged())
        std::raise(SIGTRAP);
}

int HNx::SafeMessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style)
{
    if (const auto& hook = Settings().messageBox)
        return hook(text, caption, style);
    // Nobody can press a button here, so the answer is Cancel whatever the style.
    OutputDebugStringW(FormatString16(L"{}: {}\n", caption, text));
    return IDCANCEL;
}

void HNx::BugAlertBox(std::wstring_view text)
{
    if (const auto& hook = Settings().bugAlert)
        hook(text);
    else
        OutputDebugStringW(FormatString16(L"Alert: {}\n", text));
}
