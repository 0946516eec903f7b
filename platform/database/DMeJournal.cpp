#include "platform/database/DMeJournal.h"

void DMeTransactedData::MarkChanged()
{
    const DMeTransaction* transaction = DMeTransactionManager::Get().OpenTransaction();
    if (!transaction || std::exchange(m_lastMarkedIn, transaction->Id()) == transaction->Id())
        return;
    DMeJournal::Record(GetSegment(), [data = DMeRef<DMeTransactedData>(this)] {
        if (!data.HasTarget())
            return;
        data->Discard();
        data->Recreate();
    });
}
