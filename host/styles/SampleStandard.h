#pragma once

#include "host/SampleDocument.h"
#include "kq/stylekinds/KQxStylesStandard.h"
#include "platform/interfaces/IFxStandardUtil.h"

/// The sample host's standards. They add nothing to the library's but a collection that has a library file.
class SampleStandard : public KQxStylesStandard
{
public:
    using KQxStylesStandard::KQxStylesStandard;
    using KQxStylesStandard::operator=;

    /// Makes the class known to the database and the kind to the style library.
    static void RegisterKind();

    const DMeMetaType* GetMeta() const override;
    const std::string& GetInternalStylesCollectionName() const override;
};

const DMeMetaType& _InitMeta(const SampleStandard*);

/// New objects follow the default style among the document's standards, if it has any.
class SampleStandardUtil : public SampleDocumentService, public IFxStandardUtil
{
public:
    explicit SampleStandardUtil(SampleDocument& document);

    DMeRef<KQxStylesStandard> GetDefaultStandard(const KQxObjectStyleRef& assignment) const override;
};
