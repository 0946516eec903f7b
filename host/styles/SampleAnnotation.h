#pragma once

#include "host/styles/SampleStyle.h"

/// An object of the sample host's model that is drawn in a style, such as a note or a dimension.
class SampleAnnotation : public DMeIDed
{
public:
    explicit SampleAnnotation(const DMeRef<FWxStyle>& style) : m_style(style) {}
    explicit SampleAnnotation(const DMeStream* stream) : DMeIDed(stream) {}

    const DMeMetaType* GetMeta() const override;

    const DMeRef<FWxStyle>& Style() const { return m_style.Get(); }
    void SetStyle(const DMeRef<FWxStyle>& style) { m_style = style; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult Clone(SampleAnnotation* destination, DMeCloneCommander* commander) const;
    HNxResult PostClone(const SampleAnnotation* source, DMeCloneCommander* commander);

private:
    KQxStyleRef<FWxStyle> m_style;
};

const DMeMetaType& _InitMeta(const SampleAnnotation*);
