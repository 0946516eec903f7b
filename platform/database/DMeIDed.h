#pragma once

#include "platform/database/DMeRef.h"
#include "platform/database/DMeVMeta.h"

/// A database object with an identity, so that a DMeRef can name it. Copying and assigning never pass the identity on.
class KQ_API DMeIDed : public DMeVMeta
{
public:
    ~DMeIDed() override;

    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

protected:
    DMeIDed();
    explicit DMeIDed(const DMeStream*) : DMeIDed() {}
    DMeIDed(const DMeIDed& other);
    DMeIDed& operator=(const DMeIDed& other);

private:
    friend class DMeRefBase;

    const uint64_t m_identity;
};

KQ_API const DMeMetaType& _InitMeta(const DMeIDed*);
