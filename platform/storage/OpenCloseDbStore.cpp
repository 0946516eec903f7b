#include "platform/storage/OpenCloseDbStore.h"

#include "platform/documents/UFRxRep.h"
#include "platform/storage/DMePropertyStorage.h"

OpenCloseDbStore::OpenCloseDbStore(const DMeDatabase& database)
{
    const std::wstring path = database.Rep() ? database.Rep()->Path().FilePath() : std::wstring();
    m_file = FileHandle(path);
    if (m_file)
        m_result = DMe::IsModifiable(path) ? S_OK : STG_E_ACCESSDENIED;
}
