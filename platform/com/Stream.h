#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/util/Bytes.h"

/// A sequence of bytes with a position. The pointers that receive a count may be null.
class KQ_API IStream : public IUnknown
{
public:
    /// Reading past the end succeeds with fewer bytes than were asked for.
    virtual HRESULT Read(void* buffer, uint32_t size, uint32_t* read) = 0;
    virtual HRESULT Write(const void* data, uint32_t size, uint32_t* written) = 0;

    /// Hands what was written on to whatever backs the stream.
    virtual HRESULT Commit() = 0;
};

/// A stream over bytes of its own.
class KQ_API MemoryStream : public ComObject<IStream>
{
public:
    explicit MemoryStream(Bytes contents = {}) : m_contents(std::move(contents)) {}

    HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override;
    HRESULT Write(const void* data, uint32_t size, uint32_t* written) override;
    HRESULT Commit() override { return S_OK; }

    const Bytes& Contents() const { return m_contents; }

private:
    Bytes m_contents;
    size_t m_position = 0;
};
