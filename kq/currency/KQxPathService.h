#pragma once

#include "kq/currency/KQxPath.h"

#include <utility>

/// A base for the host's path services, through which they alone reach the forms of a path. A service fills a form by
/// making a path of that form and transferring it.
class KQxPathService
{
protected:
    using Form = KQxPath::EPathType;

    static KQxPath MakePath(Form form, KQxPath::References references, DMeDatabase* start, DMeDatabase* end)
    {
        return {form, std::move(references), start, end};
    }

    static KQxPath MakePath(Form form, DMeDatabase* start, KQxPath::PassiveIds ids, KQxPath::Databases chain)
    {
        return {form, start, std::move(ids), std::move(chain)};
    }

    static void TransferReferences(KQxPath& path, Form form, const KQxPath& other)
    {
        path.TransferReferences(form, other);
    }

    static void Set(KQxPath& path, Form form) { path.Set(form); }
    static void CheckValidDatabases(const KQxPath& path) { path.CheckValidDatabases(); }

    // Each of these first builds the form that it is asked about.
    static void ConvertTo(const KQxPath& path, Form form) { path.ConvertTo(form); }
    static const KQxPath::References& GetReferences(const KQxPath& path, Form form) { return path.GetReferences(form); }
    static const KQxPath::PassiveIds& GetPassiveReferences(const KQxPath& path, Form form)
    {
        return path.GetPassiveReferences(form);
    }
    static uint32_t ReferenceCount(const KQxPath& path, Form form) { return path.ReferenceCount(form); }
    static DMeRef<DMeIDed> Reference(const KQxPath& path, Form form, uint32_t index)
    {
        return path.Reference(form, index);
    }
    static uint32_t PassiveReference(const KQxPath& path, Form form, uint32_t index)
    {
        return path.PassiveReference(form, index);
    }
};
