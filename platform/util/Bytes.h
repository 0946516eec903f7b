#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// Reads bytes in their order, from wherever they are kept.
class ByteReader
{
public:
    virtual ~ByteReader() = default;

    /// Fills the buffer with the bytes that follow those read so far.
    /// @return false when they cannot be read; the reader is of no further use then.
    virtual bool Read(std::span<uint8_t> buffer) = 0;
};

/// Bytes that are kept outside memory, such as a stream of a file that is held open. They do not change, and can be
/// read as often as needed.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    virtual uint64_t Size() const = 0;

    /// A reader from the first byte; null when they can no longer be read.
    virtual std::unique_ptr<ByteReader> Open() const = 0;
};

/// Bytes held in memory or, when there are many, kept outside it.
struct HeldBytes
{
    Bytes inMemory;
    std::shared_ptr<const ByteSource> outside; ///< When set, it has all of them, and nothing is in memory.

    uint64_t Size() const { return outside ? outside->Size() : inMemory.size(); }
};
