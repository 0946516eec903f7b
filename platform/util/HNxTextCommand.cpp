/*
 * Runs developer commands from a line of text. Each command registers itself while it lives; Run
 * takes the first word as the name, finds the command and passes it the rest, parsed into flags
 * and positional words.
 */
#include "platform/util/HNxTextCommand.h"

#include "platform/os/Characters.h"
#include "platform/util/HNxString.h"
#include "platform/util/InstanceRegistry.h"

#include <algorithm>

namespace
{

using Commands = InstanceRegistry<HNxTextCommand>;

/// Removes the word that the text starts with, and the white space after it.
std::wstring TakeWord(std::wstring_view& text)
{
    std::wstring word;
    // Quotes switch the mode and are dropped, so "my file" in quotes is one word. An unclosed
    // quote runs to the end of the text.
    for (bool quoted = false; !text.empty() && (quoted || !HNx::IsSpace(text.front())); text.remove_prefix(1))
    {
        if (text.front() == L'"')
            quoted = !quoted;
        else
            word += text.front();
    }
    // The next call must start on a word, or it would return an empty one.
    text = HNx::Trim(text);
    return word;
}

} // namespace

HNxTextCommandParameters::HNxTextCommandParameters(std::wstring_view text)
{
    for (text = HNx::Trim(text); !text.empty();)
    {
        // Tested before TakeWord drops the quotes, which is what keeps a quoted "/x" positional.
        if (text.starts_with(L'/'))
            m_flags.push_back(TakeWord(text).substr(1));
        else
            m_positional.push_back(TakeWord(text));
    }
}

bool HNxTextCommandParameters::HasFlag(std::wstring_view name) const
{
    return std::ranges::any_of(m_flags, [name](const std::wstring& flag) { return HNx::EqualsNoCase(flag, name); });
}

HNxTextCommand::HNxTextCommand(std::wstring_view name, std::wstring_view help) : m_name(name), m_help(help)
{
    Commands::Add(this);
}

HNxTextCommand::~HNxTextCommand()
{
    Commands::Remove(this);
}

HNxTextCommand* HNxTextCommand::Find(std::wstring_view name)
{
    return Commands::FindIf([name](const HNxTextCommand* command) { return HNx::EqualsNoCase(command->Name(), name); });
}

std::optional<std::wstring> HNxTextCommand::Run(std::wstring_view line)
{
    line = HNx::Trim(line);
    // Also cuts the name off the line, leaving only the parameters.
    HNxTextCommand* command = Find(TakeWord(line));
    if (!command)
        return std::nullopt;
    return command->Execute(HNxTextCommandParameters(line));
}
