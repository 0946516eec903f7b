#include "kq/currency/RDxPassiveOccPath.h"

#include "kq/currency/KQxPath.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxOccurrencePathUtil.h"

RDxPassiveOccPath::RDxPassiveOccPath(const KQxPath& path) : UFRxPassiveOccPath(path.PassiveOccurrencePath()) {}

void RDxPassiveOccPath::ConvertTo(KQxPath& target, DMeDatabase* start) const
{
    auto* occurrences = DMe::StaticInterface<IFxOccurrencePathUtil>();
    target = KQxPath(KQxPath::kPassivePath, start, {Ids().begin(), Ids().end()},
                     occurrences ? occurrences->GetDatabaseChain(*this, start) : KQxPath::Databases());
}
