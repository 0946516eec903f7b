#pragma once

#include "platform/database/DMeAuxData.h"

#include <utility>

/// Lets the host attach auxiliary data to a stored value, as it can to any DMeVMeta. Copies share the data.
class KQ_API KQxAuxDataHolder
{
public:
    DMeAuxData* GetObAuxData() const { return m_auxData.get(); }
    void SetObAuxData(DMeAuxDataPtr data) { m_auxData = std::move(data); }

protected:
    DMeAuxDataPtr m_auxData;
};
