#pragma once

#include "kq/currency/KQxLocaleString.h"
#include "platform/database/DMeVMeta.h"

/// The persistent locale string, which keeps and gains variants in documents too.
class KQ_API KQxLocaleStringDB : public DMeVMeta, public KQxLocaleString
{
public:
    KQxLocaleStringDB() = default;
    explicit KQxLocaleStringDB(const DMeStream* stream) : DMeVMeta(stream) {}
    KQxLocaleStringDB(const KQxLocaleStringDB& source) : KQxLocaleStringDB() { *this = source; }
    KQxLocaleStringDB& operator=(const KQxLocaleStringDB& source);

    /// Takes the text and every variant. The text also becomes the variant of the current language if there is none.
    KQxLocaleStringDB& operator=(const KQxLocaleString& source);

    void SetString(const std::wstring& text, LANGID language) override;
    void SetString(const std::wstring& text) override;

    /// Not symmetric: the current texts decide unless both strings have variants to compare, and then one string's
    /// variants need only be among the other's.
    bool operator==(const KQxLocaleString& other) const;

    // These keep the compiler from swapping the operands to find a closer match.
    bool operator==(const KQxLocaleStringDB& other) const
    {
        return *this == static_cast<const KQxLocaleString&>(other);
    }
    friend bool operator==(const KQxLocaleString& plain, const KQxLocaleStringDB& stored)
    {
        return plain.operator==(stored);
    }

    const DMeMetaType* GetMeta() const override;
    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(KQxLocaleStringDB* destination, DMeCloneCommander* commander) const;
};

KQ_API const DMeMetaType& _InitMeta(const KQxLocaleStringDB*);
