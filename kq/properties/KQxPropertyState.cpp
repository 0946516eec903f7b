#include "kq/properties/KQxPropertyState.h"

#include "kq/properties/KQxPropertyManager.h"

void KQxPropertyState::Record(StateBit bit)
{
    if (PropertyManager()->DoStateChanges())
        ChangeState(m_state | bit);
}

void KQxPropertyState::ChangeState(uint32_t state)
{
    m_state = state;
    OnStateChange();
}

void KQxPropertyState::Dump_Name(DMeDumpNames& names) const
{
    if (IsStateDeleted())
        names.emplace_back(kAbsentMark);
    DMeIDed::Dump_Name(names);
}

void KQxPropertyState::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    const std::pair<bool, const wchar_t*> states[] = {
        {IsStateClean(), L"KQx_Clean"},       {IsStateCreated(), L"KQx_Created"},    {IsStateDeleted(), L"KQx_Deleted"},
        {IsStateModified(), L"KQx_Modified"}, {IsNameChanged(), L"KQx_NameChanged"},
    };
    for (const auto& [holds, name] : states)
    {
        if (holds)
            attributes.Add(L"%FN7State", name);
    }
}
