#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>

namespace quorvane::platform::core
{

enum class SeekOrigin : uint32_t
{
    kStart = 0,
    kPosition = 1,
    kEnd = 2,
};

class KQ_API IDataReader
{
public:
    virtual ~IDataReader() = default;

    virtual bool IsOpenForReading() const = 0;
    virtual bool IsReadable() const = 0;
    virtual bool HasMore() const = 0;
    /// @return the number of bytes read.
    virtual size_t Read(void* buffer, size_t count) = 0;
    /// Copies the very first bytes without moving the position. @return false when there are fewer.
    virtual bool ReadFirstBytes(void* buffer, size_t count) const = 0;
};

/// The seeks answer the position afterwards.
class KQ_API IDataReadStream : public IDataReader
{
public:
    /// A target outside the data gives the nearer end.
    virtual uint64_t SeekClamping(int64_t offset, SeekOrigin origin) = 0;
    /// A target outside the data leaves the position alone.
    virtual uint64_t SeekStrict(int64_t offset, SeekOrigin origin) = 0;
    /// Discards the data.
    virtual bool Reset() = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanReset() const = 0;
};

class KQ_API IDataWriter
{
public:
    virtual ~IDataWriter() = default;

    /// Discards the data.
    virtual bool Reset() = 0;
    virtual bool IsOpenForWriting() const = 0;
    virtual bool IsWritable() const = 0;
    /// @return the number of bytes written.
    virtual size_t Write(const void* buffer, size_t count) = 0;
};

/// The seeks fill the data with zeros up to a target past the end, and answer the position afterwards.
class KQ_API IDataWriteStream : public IDataWriter
{
public:
    virtual bool CanGrow() const = 0;
    /// A target before the start gives the start.
    virtual uint64_t SeekGrowing(int64_t offset, SeekOrigin origin) = 0;
    /// A target before the start leaves the position alone.
    virtual uint64_t SeekGrowingStrict(int64_t offset, SeekOrigin origin) = 0;
};

/// What the caller of a serializer or deserializer implements to keep the bytes.
class KQ_API IDataStream : public IDataReadStream, public IDataWriteStream
{};

} // namespace quorvane::platform::core
