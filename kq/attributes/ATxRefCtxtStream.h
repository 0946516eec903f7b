#pragma once

#include "platform/com/WKxFile.h"
#include "platform/database/DMeAllocator.h"

/// A device over the blob of a naming context. Writing overwrites the blob from its start, and never shortens it.
class ATxRefCtxtStream final : public WKxDevice
{
public:
    explicit ATxRefCtxtStream(DMeVector<uint8_t>& blob) : m_blob(blob) {}

    uint32_t Write(const void* data, uint32_t size) override;
    uint32_t Read(void* buffer, uint32_t size) override;

private:
    DMeVector<uint8_t>& m_blob;
    size_t m_position = 0;
};
