#pragma once

#include "platform/Export.h"

#include <string_view>

class DMeVMeta;

/// Hands out the host's prototypes. It is known by its kind for as long as it lives. In the API-only mode a segment is
/// loaded on demand only while there is one.
class KQ_API DMeTemplateMgr
{
public:
    enum class Kind
    {
        kDocument = 1
    };

    DMeTemplateMgr(const DMeTemplateMgr&) = delete;
    DMeTemplateMgr& operator=(const DMeTemplateMgr&) = delete;
    virtual ~DMeTemplateMgr();

    /// Null when there is none of that kind.
    static DMeTemplateMgr* Get(Kind kind);

    Kind GetKind() const { return m_kind; }

    /// Null when there is no prototype of that name.
    virtual DMeVMeta* FindTemplate(std::wstring_view name) const = 0;

protected:
    explicit DMeTemplateMgr(Kind kind);

private:
    Kind m_kind;
};
