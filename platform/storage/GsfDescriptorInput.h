#pragma once

// Private to this folder.

#include "platform/storage/Gsf.h"
#include "platform/util/ScopeGuards.h"

/// An input that reads an open regular file with positioned reads, at an offset of its own, so that any number of
/// inputs, and their duplicates, read one descriptor at once without disturbing each other, and without opening the
/// file again. It reads ahead, since libgsf asks for a sector at a time.
/// The descriptor stays the caller's, and must stay open for as long as the input or a duplicate lasts.
/// @return null unless the descriptor is of a regular file.
GsfPtr<GsfInput> ReadingDescriptor(int descriptor);

/// While it lives, a large read that an input of this thread makes into the caller's buffer only checks that the bytes
/// lie in the file, and leaves the buffer as it was: a stream is checked that way without its bytes being copied. The
/// descriptor must be of a file that no other program can change, whose bytes can always be read.
class SkimmedReads
{
public:
    SkimmedReads();

private:
    ScopedValue<bool> m_isSkimming;
};
