/*
 * Enlists a bulletin with the open transaction that discards and recreates the marked data when
 * settled.
 */
#include "platform/database/DMeJournal.h"

void DMeTransactedData::MarkChanged()
{
    class Renewal final : public DMeTxnBulletin
    {
    public:
        explicit Renewal(DMeTransactedData& data) : DMeTxnBulletin(data.GetSegment()), m_data(&data) {}

    private:
        void Undo() override {}
        void Redo() override {}
        void Settle() override
        {
            // The data may have been destroyed since it was marked.
            if (!m_data.HasTarget())
                return;
            m_data->Discard();
            m_data->Recreate();
        }

        DMeRef<DMeTransactedData> m_data;
    };

    DMeTransactionManager& manager = DMeTransactionManager::Get();
    const DMeTransaction* transaction = manager.OpenTransaction();
    // The id is kept only when Enlist accepts, so a refused mark is tried again at the next call.
    if (transaction && transaction->Id() != m_lastMarkedIn && manager.Enlist(std::make_unique<Renewal>(*this)))
        m_lastMarkedIn = transaction->Id();
}
