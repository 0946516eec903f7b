/*
 * Gives an annotation its persistent type and carries its style reference through saving, loading
 * and cloning. Each step handles the base part first and then m_style.
 */
#include "host/styles/SampleAnnotation.h"

#include "host/SampleLibrary.h"

const DMeMetaType& _InitMeta(const SampleAnnotation*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A421");
    return kSampleLibrary.Persistent<SampleAnnotation, DMeIDed>(L"SampleAnnotation", kClassGuid, 0);
}

const DMeMetaType* SampleAnnotation::GetMeta() const
{
    return _GetMeta(this);
}

void SampleAnnotation::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    // Load must read in this same order, base and then style, or it would take the wrong data for
    // the style.
    stream.Write(m_style.Get());
}

void SampleAnnotation::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_style.Stored());
}

void SampleAnnotation::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    // Works on the stored value that Load filled in; PostRestore then completes the reference.
    FixUp(context, m_style.Stored());
}

HNxResult SampleAnnotation::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    m_style.PostRestore();
    return {};
}

HNxResult SampleAnnotation::Clone(SampleAnnotation* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    // Changes the destination alone; the copy finishes its own reference in PostClone.
    m_style.Clone(destination->m_style, commander);
    return {};
}

HNxResult SampleAnnotation::PostClone(const SampleAnnotation* source, DMeCloneCommander* commander)
{
    PostCloneBase(commander, *this, source);
    m_style.PostClone();
    return {};
}
