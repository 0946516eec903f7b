#pragma once

#include "kq/currency/CountedObj.h"
#include "kq/currency/SmartPtr.h"
#include "platform/database/IDumpObj.h"

#include <typeinfo>

class HNxHierPath;
class KQxPathedObject;

/// The base of every selection: it names the object that it selects.
class KQ_API HNxSelection : public CountedObj, public IDumpObj
{
public:
    /// What the host's generator for the object's type and kind of document makes; null when there is no generator.
    static SmartPtr<HNxSelection> Generate(KQxPathedObject object);

    /// The selection's own path of that class, or null.
    /// @param exactType whether a path of a derived class will not do.
    virtual const HNxHierPath* GetHierPath(const std::type_info& type, bool exactType) = 0;

    /// The base appends the answer of GetHierPath, even when that is null.
    virtual void GetAllHierPaths(std::vector<const HNxHierPath*>& paths, const std::type_info& type, bool exactType);

    virtual bool CanDelete() const = 0;
    virtual bool CanRename() const = 0;

    /// The selected object. Finding it may load segments only under KQxExpressSelectionSupport.
    KQxPathedObject Target() const;

    void Dump_Name(DMeDumpNames& names) const override;

private:
    /// The base gives the null object.
    virtual KQxPathedObject OnTarget() const;
};
