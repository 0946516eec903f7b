#pragma once

#include "platform/assets/AssetTypes.h"
#include "platform/assets/IDataStream.h"
#include "platform/database/DMeAllocator.h"
#include "platform/util/Bytes.h"

/// The bytes of an asset blob, as a stream for the asset platform. One position serves reading and writing. The bytes
/// lie in the segment that holds the object.
class KQ_API KQxVeltrinBlobData : public IDataStream
{
public:
    using SeekOrigin = quorvane::platform::core::SeekOrigin;

    bool IsOpenForReading() const override { return true; }
    bool IsReadable() const override { return true; }
    bool HasMore() const override { return m_position < m_bytes.size(); }
    size_t Read(void* buffer, size_t count) override;
    bool ReadFirstBytes(void* buffer, size_t count) const override;
    uint64_t SeekClamping(int64_t offset, SeekOrigin origin) override;
    uint64_t SeekStrict(int64_t offset, SeekOrigin origin) override;
    bool Reset() override;
    bool CanSeek() const override { return true; }
    bool CanReset() const override { return true; }

    bool IsOpenForWriting() const override { return true; }
    bool IsWritable() const override { return true; }
    size_t Write(const void* buffer, size_t count) override;
    bool CanGrow() const override { return true; }
    uint64_t SeekGrowing(int64_t offset, SeekOrigin origin) override;
    uint64_t SeekGrowingStrict(int64_t offset, SeekOrigin origin) override;

    /// Valid until the blob changes.
    ByteView GetData() const { return m_bytes; }
    /// Replaces the vector's content.
    void CopyDataTo(Bytes& bytes) const { bytes.assign(m_bytes.begin(), m_bytes.end()); }
    /// @param lineLength 0 for one line.
    std::wstring GetBase64(size_t lineLength) const;

    /// These go back to the start. A text that is not base64 gives an empty blob.
    void SetData(ByteView bytes);
    void SetDataFromBase64(std::wstring_view text);

private:
    /// The position that a seek asks for, which may be negative.
    int64_t TargetOf(int64_t offset, SeekOrigin origin) const;
    void GrowTo(uint64_t size);

    DMeVector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};
