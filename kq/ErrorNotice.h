#pragma once

#include "platform/util/HNxResult.h"

#include <string>

// Both do nothing when the host has registered no error notice.

/// Shows the user an error through the host's error notice, and through nothing else.
void PostErrorNotice(HNxErrorN error);

/// Shows the user one of the host's own messages, with one argument.
void PostKeyedNotice(std::wstring_view key, std::wstring_view argument);
