/*
 * Checks that a command can be run by name from its construction to its destruction, and how a
 * command line is split into flags and words.
 */
#include "platform/util/HNxTextCommand.h"

#include <gtest/gtest.h>

namespace
{

class EchoCommand : public HNxTextCommand
{
public:
    EchoCommand() : HNxTextCommand(L"Echo", L"Show the parameters") {}

    std::wstring Execute(const HNxTextCommandParameters& parameters) override
    {
        std::wstring output = parameters.HasFlag(L"loud") ? L"!" : L"";
        for (const std::wstring& word : parameters.Positional())
            output += L'<' + word + L'>';
        return output;
    }
};

} // namespace

TEST(HNxTextCommand, IsRunByNameWhileItLives)
{
    {
        EchoCommand command;
        // Command and flag names ignore case. Quotes keep a word with a slash from being a flag,
        // and an empty pair still counts as a word.
        EXPECT_EQ(HNxTextCommand::Run(L" echo one\t/LOUD \"/two words\" \"\" "), L"!<one></two words><>");
        // A quote that is not closed runs to the end of the line.
        EXPECT_EQ(HNxTextCommand::Run(L"Echo \"/loud"), L"</loud>");
        EXPECT_FALSE(HNxTextCommand::Run(L""));
    }
    EXPECT_FALSE(HNxTextCommand::Run(L"Echo"));
}
