#pragma once

#include "kq/KQxListEntry.h"
#include "kq/attributes/ATxValue.h"
#include "kq/attributes/StableName.h"
#include "platform/database/DMeIDed.h"

/// A named value in an attribute set.
class KQ_API ATxAttribute : public DMeIDed, public KQxListEntry
{
public:
    ATxAttribute() = default;
    explicit ATxAttribute(const DMeStream* stream) : DMeIDed(stream) {}
    ATxAttribute(const ATxAttribute&) = delete;
    ATxAttribute& operator=(const ATxAttribute&) = delete;

    /// The rule that a host applies to names. Nothing in the library enforces it.
    static bool ValidName(std::wstring_view name, bool allowLeadingUnderscore);

    /// Valid while the attribute lives, and reads its current name. The first call gives the attribute a text of its
    /// own, which it keeps; NameView does not.
    const std::wstring& GetName() const { return m_name.Text(); }
    /// The name, as GetName gives it, without handing one out. Valid until the name is set again or the attribute goes.
    std::wstring_view NameView() const { return m_name.Current(); }
    void SetName(std::wstring name) { m_name.Set(SharedName(name)); }

    ATxValue& GetData() { return m_value; }
    const ATxValue& GetData() const { return m_value; }

    /// Takes the source's name, auxiliary data and value, but not its transient mark.
    void CopyFrom(const ATxAttribute& source);

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(ATxAttribute* destination, DMeCloneCommander* commander) const;

private:
    friend class ATxAttributeSet;
    friend class ATxQuery; ///< Asks for the memory of names ahead of their use.

    explicit ATxAttribute(SharedName name) : m_name(std::move(name)) {}

    ATxValue m_value;
    StableName m_name;
};

KQ_API const DMeMetaType& _InitMeta(const ATxAttribute*);
