#pragma once

#include "kq/Thread/KQxIFxThreadRowInfo.h"
#include "platform/util/HNxString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// One thread family as read from its sheet. Its rows point back at it, so it stays where it was made.
struct ThreadTable
{
    using Rows = std::vector<std::unique_ptr<KQxIFxThreadRowInfo>>;
    using DesignationMap = std::map<std::wstring, std::wstring, HNx::OrdinalLess>;

    ThreadTable() = default;
    ThreadTable(const ThreadTable&) = delete;
    ThreadTable& operator=(const ThreadTable&) = delete;

    const Rows& GetRows(bool internal) const { return internal ? internalRows : externalRows; }

    /// Both answer the argument itself when it is not mapped.
    std::wstring CustomOf(const std::wstring& designation) const;
    std::wstring DesignationOf(const std::wstring& custom) const;

    std::wstring familyName;
    std::wstring alias;
    bool isInch = false;
    bool isTaper = false;
    bool hasTpi = false;
    Rows externalRows;
    Rows internalRows;

    /// The same pairs in both directions.
    DesignationMap designationToCustom;
    DesignationMap customToDesignation;
};
