/*
 * Passes stream reads and writes straight to a device and turns its byte counts into results: a
 * short write fails, a short read does not.
 */
#include "platform/com/WKxFile.h"

HRESULT WKxFile::Read(void* buffer, uint32_t size, uint32_t* read)
{
    if (!buffer && size > 0)
        return E_POINTER;
    const uint32_t count = m_device.Read(buffer, size);
    if (read)
        *read = count;
    return S_OK;
}

HRESULT WKxSocketFile::Write(const void* data, uint32_t size, uint32_t* written)
{
    if (!data && size > 0)
        return E_POINTER;
    const uint32_t count = Device().Write(data, size);
    if (written)
        *written = count;
    return count == size ? S_OK : STG_E_WRITEFAULT;
}
