#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Runs a Python program, for a reader or writer of files that owes nothing to ours. It finds the arguments in
/// `sys.argv[1:]`. Throws when it fails.
/// @return what it printed.
std::string RunPython(std::string_view program, const std::vector<std::wstring>& arguments = {});
