/*
 * Builds, compares and copies the events that announce style changes. The constructors of
 * KQxStyleEvent read the shared subject at that moment, so a subject set later does not reach
 * events that exist already.
 */
#include "kq/styles/KQxStyleEvent.h"

#include "kq/styles/FWxStyle.h"
#include "platform/documents/UFRxRep.h"

void* KQxStyleEvent::g_pStyleEventsSubject = nullptr;

KQxStyleEvent::KQxStyleEvent(const std::wstring& libraryPath, StyleEventType type)
    : DMeEvent(g_pStyleEventsSubject, type), m_libraryPath(libraryPath)
{}

// A null style is allowed here and leaves the collection name empty.
KQxStyleEvent::KQxStyleEvent(const FWxStyle* style, StyleEventType type)
    : DMeEvent(g_pStyleEventsSubject, type),
      m_rep(UFRx::RepOf(style)),
      m_style(style),
      m_collectionName(style ? style->GetInternalStylesCollectionName() : std::string())
{}

KQxStyleEvent::KQxStyleEvent(const DMeDatabase* database, const std::string& collectionName, StyleEventType type,
                             const std::wstring& name)
    : DMeEvent(g_pStyleEventsSubject, type),
      m_rep(UFRx::RepOf(database)),
      m_name(name),
      m_collectionName(collectionName)
{}

bool KQxStyleEvent::Equal(const DMeEvent* other) const
{
    const auto* event = dynamic_cast<const KQxStyleEvent*>(other);
    // Events built from a database and a name have no style, so adding "A" and adding "B" compare
    // equal if subject and type match.
    return event && DMeEvent::Equal(other) && event->m_style == m_style;
}

DMeEvent* KQxStyleEvent::Clone() const
{
    return new KQxStyleEvent(*this);
}

bool FWxStyleEditEvent::Equal(const DMeEvent* other) const
{
    const auto* event = dynamic_cast<const FWxStyleEditEvent*>(other);
    return event && DMeEvent::Equal(other) && event->m_editValue == m_editValue;
}

DMeEvent* FWxStyleEditEvent::Clone() const
{
    return new FWxStyleEditEvent(*this);
}
