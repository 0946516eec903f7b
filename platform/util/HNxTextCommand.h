#pragma once

#include "platform/Export.h"

#include <optional>
#include <string>
#include <vector>

/// The words after a command's name. A word that starts with "/" is a flag. Double quotes keep blanks in a word,
/// and a word that starts with one is never a flag.
class KQ_API HNxTextCommandParameters
{
public:
    explicit HNxTextCommandParameters(std::wstring_view text = {});

    /// The name is given without its "/". Case does not matter.
    bool HasFlag(std::wstring_view name) const;
    const std::vector<std::wstring>& Positional() const { return m_positional; }

private:
    std::vector<std::wstring> m_flags;
    std::vector<std::wstring> m_positional;
};

/// A developer's command, which can be run by name for as long as the object lives.
class KQ_API HNxTextCommand
{
public:
    HNxTextCommand(std::wstring_view name, std::wstring_view help);
    HNxTextCommand(const HNxTextCommand&) = delete;
    HNxTextCommand& operator=(const HNxTextCommand&) = delete;
    virtual ~HNxTextCommand();

    /// @return the output.
    virtual std::wstring Execute(const HNxTextCommandParameters& parameters) = 0;

    const std::wstring& Name() const { return m_name; }
    const std::wstring& Help() const { return m_help; }

    /// Case does not matter. Of two commands with one name the older is found.
    static HNxTextCommand* Find(std::wstring_view name);
    /// Runs a line such as "SelSetHWM /clear". Nothing when no command has that name.
    static std::optional<std::wstring> Run(std::wstring_view line);

private:
    std::wstring m_name;
    std::wstring m_help;
};
