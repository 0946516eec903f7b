#include "platform/storage/GsfDescriptorInput.h"

#include "platform/os/FileDescriptor.h"

#include <gsf/gsf-input-impl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

namespace
{

/// What a read that the buffer cannot serve brings into it, unless it asks for more.
constexpr size_t kReadAhead = 64 << 10;

constinit thread_local bool t_isSkimming = false;

/// Reads the file at the offsets asked for, through a buffer that holds the bytes read last and those after them.
class AheadReader
{
public:
    AheadReader(int descriptor, uint64_t size) : m_descriptor(descriptor), m_size(size) {}

    /// The bytes at the offset, copied into the target or, without one, in the buffer until the next read.
    /// @return null when they cannot all be read.
    const uint8_t* Read(uint64_t offset, size_t count, uint8_t* target)
    {
        if (offset < m_bufferedAt || offset + count > m_bufferedAt + m_buffered)
        {
            // A large read goes straight to its target, and keeps what the buffer holds.
            if (target && count >= kReadAhead && t_isSkimming)
                return offset + count <= m_size ? target : nullptr;
            if (target && count >= kReadAhead)
                return ReadAllAt(m_descriptor, offset, std::span(target, count)) ? target : nullptr;
            const size_t ahead = std::max<uint64_t>(count, std::min<uint64_t>(kReadAhead, m_size - offset));
            if (m_capacity < ahead)
            {
                m_buffer.reset(new uint8_t[ahead]);
                m_capacity = ahead;
            }
            m_buffered = 0;
            if (!ReadAllAt(m_descriptor, offset, std::span(m_buffer.get(), ahead)))
                return nullptr;
            m_bufferedAt = offset;
            m_buffered = ahead;
        }
        const uint8_t* const bytes = m_buffer.get() + (offset - m_bufferedAt);
        return target ? static_cast<const uint8_t*>(std::memcpy(target, bytes, count)) : bytes;
    }

    int Descriptor() const { return m_descriptor; }
    uint64_t Size() const { return m_size; }

private:
    const int m_descriptor;
    const uint64_t m_size;
    std::unique_ptr<uint8_t[]> m_buffer; ///< Of the capacity; what it holds is read into it, never cleared.
    size_t m_capacity = 0;
    uint64_t m_bufferedAt = 0;
    size_t m_buffered = 0;
};

struct DescriptorInput
{
    GsfInput base;
    AheadReader* reader;
};

struct DescriptorInputClass
{
    GsfInputClass base;
};

GObjectClass* g_parentClass = nullptr;

DescriptorInput* InputOf(GsfInput* input)
{
    return reinterpret_cast<DescriptorInput*>(input);
}

GType DescriptorInputType();

GsfInput* NewInput(int descriptor, uint64_t size)
{
    auto* const input = static_cast<DescriptorInput*>(g_object_new(DescriptorInputType(), nullptr));
    input->reader = new AheadReader(descriptor, size);
    gsf_input_set_size(&input->base, static_cast<gsf_off_t>(size));
    return &input->base;
}

void InitClass(void* typeClass, void*)
{
    g_parentClass = G_OBJECT_CLASS(g_type_class_peek_parent(typeClass));
    G_OBJECT_CLASS(typeClass)->finalize = [](GObject* object) {
        delete reinterpret_cast<DescriptorInput*>(object)->reader;
        g_parentClass->finalize(object);
    };
    GsfInputClass& input = static_cast<DescriptorInputClass*>(typeClass)->base;
    input.Dup = [](GsfInput* source, GError**) {
        const AheadReader& reader = *InputOf(source)->reader;
        return NewInput(reader.Descriptor(), reader.Size());
    };
    input.Read = [](GsfInput* source, size_t count, guint8* target) -> const guint8* {
        return InputOf(source)->reader->Read(static_cast<uint64_t>(source->cur_offset), count, target);
    };
    // The offset is the input's own, which libgsf keeps.
    input.Seek = [](GsfInput*, gsf_off_t, GSeekType) -> gboolean { return false; };
}

GType DescriptorInputType()
{
    static const GType type =
        g_type_register_static_simple(GSF_INPUT_TYPE, "KqDescriptorInput", sizeof(DescriptorInputClass), InitClass,
                                      sizeof(DescriptorInput), nullptr, GTypeFlags{});
    return type;
}

} // namespace

GsfPtr<GsfInput> ReadingDescriptor(int descriptor)
{
    const std::optional<FileInfo> info = RegularFileInfo(descriptor);
    return info ? GsfPtr<GsfInput>(NewInput(descriptor, static_cast<uint64_t>(info->st_size))) : nullptr;
}

SkimmedReads::SkimmedReads() : m_isSkimming(t_isSkimming, true) {}
