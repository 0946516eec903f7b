#include "platform/storage/GsfDescriptorOutput.h"

#include "platform/os/FileDescriptor.h"

#include <cerrno>

namespace
{

/// What the output gathers before it writes, since libgsf writes a sector at a time.
constexpr size_t kBufferSize = 1 << 20;

/// Writes at the offsets given, through a buffer of the bytes that follow each other, until a write fails.
class BufferedWriter
{
public:
    explicit BufferedWriter(int descriptor) : m_descriptor(descriptor) { m_buffer.reserve(kBufferSize); }

    bool Write(uint64_t offset, ByteView bytes)
    {
        if (offset != m_bufferedAt + m_buffer.size() || m_buffer.size() + bytes.size() > kBufferSize)
        {
            if (!Flush())
                return false;
            m_bufferedAt = offset;
        }
        if (bytes.size() >= kBufferSize)
            return Put(offset, bytes);
        m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
        return !m_failure;
    }

    bool Flush()
    {
        const bool flushed = m_buffer.empty() ? !m_failure : Put(m_bufferedAt, m_buffer);
        m_buffer.clear();
        return flushed;
    }

    int Failure() const { return m_failure; }

private:
    bool Put(uint64_t offset, ByteView bytes)
    {
        errno = 0;
        if (!m_failure && !WriteAllAt(m_descriptor, offset, bytes))
            m_failure = errno != 0 ? errno : EIO;
        return !m_failure;
    }

    const int m_descriptor;
    Bytes m_buffer;
    uint64_t m_bufferedAt = 0;
    int m_failure = 0;
};

struct DescriptorOutput
{
    GsfOutput base;
    BufferedWriter* writer;
};

struct DescriptorOutputClass
{
    GsfOutputClass base;
};

GObjectClass* g_parentClass = nullptr;

BufferedWriter& WriterOf(GsfOutput* output)
{
    return *reinterpret_cast<DescriptorOutput*>(output)->writer;
}

/// Where a write has failed, libgsf learns of it as its own outputs tell it: it waits for that in places, rather than
/// check what a write answered.
gboolean Succeeded(GsfOutput* output, bool succeeded)
{
    if (!succeeded)
        gsf_output_set_error(output, WriterOf(output).Failure(), "%s", g_strerror(WriterOf(output).Failure()));
    return succeeded;
}

void InitClass(void* typeClass, void*)
{
    g_parentClass = G_OBJECT_CLASS(g_type_class_peek_parent(typeClass));
    G_OBJECT_CLASS(typeClass)->finalize = [](GObject* object) {
        delete reinterpret_cast<DescriptorOutput*>(object)->writer;
        g_parentClass->finalize(object);
    };
    GsfOutputClass& output = static_cast<DescriptorOutputClass*>(typeClass)->base;
    output.Write = [](GsfOutput* target, size_t count, const guint8* bytes) -> gboolean {
        return Succeeded(target,
                         WriterOf(target).Write(static_cast<uint64_t>(target->cur_offset), ByteView(bytes, count)));
    };
    // The offset is the output's own, which libgsf keeps.
    output.Seek = [](GsfOutput*, gsf_off_t, GSeekType) -> gboolean { return true; };
    output.Close = [](GsfOutput* target) -> gboolean { return Succeeded(target, WriterOf(target).Flush()); };
}

GType DescriptorOutputType()
{
    static const GType type =
        g_type_register_static_simple(GSF_OUTPUT_TYPE, "KqDescriptorOutput", sizeof(DescriptorOutputClass), InitClass,
                                      sizeof(DescriptorOutput), nullptr, GTypeFlags{});
    return type;
}

} // namespace

GsfPtr<GsfOutput> WritingDescriptor(int descriptor)
{
    auto* const output = static_cast<DescriptorOutput*>(g_object_new(DescriptorOutputType(), nullptr));
    output->writer = new BufferedWriter(descriptor);
    return GsfPtr<GsfOutput>(&output->base);
}

int FirstWriteFailure(GsfOutput* output)
{
    return WriterOf(output).Failure();
}
