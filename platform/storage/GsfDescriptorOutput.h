#pragma once

// Private to this folder.

#include "platform/storage/Gsf.h"

/// An output that writes an open regular file through a buffer of its own and the platform's checked writes. libgsf
/// leaves the results of many of its writes unchecked, so the output keeps the first failure: that write and every
/// later one fail, and FirstWriteFailure tells why. Closing the output writes out what it still buffers.
/// The descriptor stays the caller's, and must stay open for as long as the output lasts.
GsfPtr<GsfOutput> WritingDescriptor(int descriptor);

/// What the system said of the output's first write that failed; 0 while none has.
int FirstWriteFailure(GsfOutput* output);
