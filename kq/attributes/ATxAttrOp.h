#pragma once

#include "kq/attributes/ATxMatch.h"

#include <cstdint>
#include <string>

class ATxAttributeSynchronizer;

/// One change to the attributes of a source document.
///
/// The pointers lead into the source, and are read each time the operation is replayed: the host keeps those objects
/// alive until the last replay.
struct ATxAttrOpData
{
    enum class Level : uint32_t
    {
        kNone = 0,
        kProxy = 1,
        kAttributeSet = 2,
        kAttribute = 3
    };

    ATxMatch source = {};            ///< What was updated, or the owner of what was added or deleted.
    ATxMatch added = {};             ///< What was added.
    ATxMatches attributes = {};      ///< Several added attributes, when `added` names none.
    ATxMatches proxies = {};         ///< Several added proxies, when `added` names none.
    std::wstring setName = {};       ///< The set's name in the target, which for a rename is the old one.
    std::wstring attributeName = {}; ///< Likewise.
    int32_t proxyIndex = -1;         ///< The position of a deleted proxy in the target.
    Level level = Level::kNone;
};

/// Repeats a change in a synchroniser's target. It does nothing when what it needs is missing.
class KQ_API ATxAttrOp
{
public:
    ATxAttrOp(ATxAttributeSynchronizer* synchronizer, const ATxAttrOpData& data);
    virtual ~ATxAttrOp() = default;

    virtual void Execute() = 0;

protected:
    ATxAttrOp(const ATxAttrOp&) = default;
    ATxAttrOp(ATxAttrOp&&) = default;
    ATxAttrOp& operator=(const ATxAttrOp&) = default;
    ATxAttrOp& operator=(ATxAttrOp&&) = default;

    ATxAttributeSynchronizer& Synchronizer() const { return *m_synchronizer; }
    const ATxAttrOpData& Data() const { return m_data; }

    /// The level to work at: none without a synchroniser.
    ATxAttrOpData::Level ActiveLevel() const { return m_synchronizer ? m_data.level : ATxAttrOpData::Level::kNone; }

private:
    friend class ATxAttributeSynchronizer;

    ATxAttributeSynchronizer* m_synchronizer;
    ATxAttrOpData m_data;
};

class KQ_API ATxAttrAddOp : public ATxAttrOp
{
public:
    using ATxAttrOp::ATxAttrOp;

    void Execute() override;

private:
    void AddProxy();
    void AddAttributeSet();
    void AddAttribute();
};

class KQ_API ATxAttrDeleteOp : public ATxAttrOp
{
public:
    using ATxAttrOp::ATxAttrOp;

    void Execute() override;

private:
    void DeleteProxy();
    void DeleteAttributeSet();
    void DeleteAttribute();
};

class KQ_API ATxAttrUpdateOp : public ATxAttrOp
{
public:
    using ATxAttrOp::ATxAttrOp;

    void Execute() override;

private:
    /// A proxy has nothing to update.
    void UpdateProxy() {}
    void UpdateAttributeSet();
    void UpdateAttribute();
};
