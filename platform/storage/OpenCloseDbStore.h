#pragma once

#include "platform/com/HResult.h"
#include "platform/os/FileHandle.h"

class DMeDatabase;

/// Holds the file of a database open for the length of a write.
class KQ_API OpenCloseDbStore
{
public:
    explicit OpenCloseDbStore(const DMeDatabase& database);

    /// A failure when the database has no file, or one that has gone or may not be written.
    HRESULT Result() const { return m_result; }

private:
    FileHandle m_file;
    HRESULT m_result = STG_E_FILENOTFOUND;
};
