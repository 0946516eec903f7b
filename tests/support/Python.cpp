/*
 * Runs a Python program through the shell and returns its standard output. The interpreter, the
 * program and the arguments are quoted before they join the command line, and a failed start or a
 * nonzero exit becomes an exception.
 */
#include "tests/support/Python.h"

#include "platform/util/HNxString.h"

#include <cstdio>
#include <stdexcept>

namespace
{

std::string QuotedForShell(std::string_view text)
{
    // Within single quotes the shell expands nothing. A quote in the text closes them, adds an
    // escaped quote and reopens them: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? "'\\''" : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string RunPython(std::string_view program, const std::vector<std::wstring>& arguments)
{
    std::string command = QuotedForShell(KQ_PYTHON) + " -I -X utf8 -c " + QuotedForShell(program);
    for (const std::wstring& argument : arguments)
        command += ' ' + QuotedForShell(HNx::MakeNarrowString(argument));

    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start Python");

    std::string output;
    // c is an int so that EOF stays distinct from the byte 0xFF.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        output += static_cast<char>(c);
    if (pclose(pipe) != 0)
        throw std::runtime_error("the Python program failed: " + output);
    return output;
}
