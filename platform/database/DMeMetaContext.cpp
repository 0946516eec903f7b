/*
 * Looks a class up among a stream's older versions, matching on the registered meta type.
 */
#include "platform/database/DMeMetaContext.h"

#include "platform/database/DMeMetaType.h"

const DMeMetaType* DMeStoredTypes::OlderOf(const DMeMetaType* meta) const
{
    for (const auto& older : m_older)
    {
        if (older->CurrentInst() == meta)
            return older.get();
    }
    return meta;
}
