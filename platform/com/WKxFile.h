#pragma once

#include "platform/com/Stream.h"

/// A source and sink of bytes with a position of its own. Both operations answer how many bytes they have moved.
class KQ_API WKxDevice
{
public:
    virtual ~WKxDevice() = default;

    virtual uint32_t Write(const void* data, uint32_t size) = 0;
    virtual uint32_t Read(void* buffer, uint32_t size) = 0;
};

/// A stream that reads from a device, which must outlive its use. Writing is refused.
class KQ_API WKxFile : public ComObject<IStream>
{
public:
    explicit WKxFile(WKxDevice& device) : m_device(device) {}

    HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override;
    HRESULT Write(const void*, uint32_t, uint32_t*) override { return STG_E_ACCESSDENIED; }
    HRESULT Commit() override { return S_OK; }

protected:
    WKxDevice& Device() const { return m_device; }

private:
    WKxDevice& m_device;
};

/// A stream that also writes. Nothing is buffered: each write reaches the device at once and in its own size.
class KQ_API WKxSocketFile : public WKxFile
{
public:
    using WKxFile::WKxFile;

    HRESULT Write(const void* data, uint32_t size, uint32_t* written) override;
};
