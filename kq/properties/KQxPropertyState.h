#pragma once

#include "platform/database/DMeIDed.h"

class KQxPropertyManager;

/// What has happened to a property, a set or a manager since it was last stored.
class KQ_API KQxPropertyState : public DMeIDed
{
public:
    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    /// Called after each change of the state.
    virtual void OnStateChange() = 0;
    /// A manager answers itself.
    virtual KQxPropertyManager* PropertyManager() const = 0;

    bool IsStateClean() const { return m_state == 0; }
    bool IsStateCreated() const { return m_state & kCreated; }
    bool IsStateDeleted() const { return m_state & kDeleted; }
    bool IsStateModified() const { return m_state & kModified; }
    bool IsNameChanged() const { return m_state & kNameChanged; }

    /// These do nothing while the manager records no state changes.
    /// @{
    void SetStateCreated() { Record(kCreated); }
    void SetStateDeleted() { Record(kDeleted); }
    void SetStateModified() { Record(kModified); }
    void SetNameChanged() { Record(kNameChanged); }
    /// @}

    /// These take effect even then. The second marks the object Created, so that it is written whole.
    /// @{
    void SetStateClean() { ChangeState(0); }
    void ResetStateUndoSave() { ChangeState(m_state | kCreated); }
    /// @}

protected:
    /// Goes before the names of a dumped object that is deleted or has not been read.
    static constexpr wchar_t kAbsentMark[] = L"%FN8";

    KQxPropertyState() = default;

private:
    friend class KQxPropertyTemporaryChange;

    enum StateBit : uint32_t
    {
        kCreated = 1,
        kDeleted = 2,
        kModified = 4,
        kNameChanged = 8
    };

    void Record(StateBit bit);
    void ChangeState(uint32_t state);

    uint32_t m_state = 0;
};

KQ_API const DMeMetaType& _InitMeta(const KQxPropertyState*);
