/*
 * Mixes several animators by letting each write into its own part of a shared buffer and reducing
 * those parts to one value per target. After the children are added, compile lays out the buffer,
 * points the children into it and clears weights and targets; setTarget and the weights therefore
 * have to be set after it. Each step then computes the children with a weight, normalises the
 * weights and passes every bound target's slots to child 0's track object, which does the
 * blending.
 */
#include "CSceneNodeAnimatorBlender.h"

#include <cstring>

#include "IAnimationTrackEx.h"

namespace vdr
{
namespace collada
{

CSceneNodeAnimatorBlender::CSceneNodeAnimatorBlender() : NeedsCompile(false) {}

CSceneNodeAnimatorBlender::~CSceneNodeAnimatorBlender()
{
    for (u32 k = 0; k < Children.size(); ++k)
        Children[k]->drop();
}

void CSceneNodeAnimatorBlender::addAnimator(ISceneNodeAnimator* child)
{
    if (!child)
        return;
    Children.push_back(child);
    child->grab();
    NeedsCompile = true;
}

// With two children and targets of 12 and 16 bytes, needed is 2 * 28 = 56. Target 0 has its slots
// at 0 and 12, target 1 at 24 and 40.
void CSceneNodeAnimatorBlender::compile(core::array<u8>* buffer)
{
    const u32 n = Children.size();
    const s32 size = n ? Children[0]->getTargetsSize() : 0;
    const s32 count = n ? Children[0]->getTargetCount() : 0;
    const u32 needed = size > 0 ? n * static_cast<u32>(size) : 0;

    // A caller's buffer is used as it is, but never smaller than the layout.
    if (!buffer) {
        // ValueSlots and the children keep raw pointers into whichever buffer is chosen, so it
        // must neither be resized nor freed until the next compile.
        buffer = &OwnBuffer;
        buffer->set_used(needed);
    } else if (buffer->size() < needed) {
        buffer->set_used(needed);
    }

    Weights.set_used(n);
    for (u32 k = 0; k < n; ++k)
        Weights[k] = 0.f;

    const u32 targets = count > 0 ? static_cast<u32>(count) : 0;
    ValueSlots.set_used(targets);
    // The blend is handed the slots of all children, including those skipped for a zero weight, so
    // slots nobody has written yet must hold defined bytes.
    if (buffer->size())
        std::memset(buffer->pointer(), 0, buffer->size());

    u8* start = buffer->pointer();
    u32 offset = 0;
    for (u32 i = 0; i < targets; ++i) {
        const s32 s = Children[0]->getTargetSize(static_cast<s32>(i));
        const u32 bytes = s > 0 ? static_cast<u32>(s) : 0;
        u8* slot = start ? start + offset : nullptr;
        ValueSlots[i] = slot;
        // Child 0 is bound by index; the others receive its channel with their own slot, so their
        // tracks need not be in the same order. A target without a channel is bound for child 0
        // only.
        Children[0]->setTarget(static_cast<s32>(i), slot);
        if (const SChannel* ch = Children[0]->getAnimationTrack(static_cast<s32>(i)))
            for (u32 k = 1; k < n; ++k)
                Children[k]->setCompatibleTarget(*ch, slot + k * bytes);
        offset += n * bytes;
    }

    Targets.set_used(targets);
    for (u32 i = 0; i < targets; ++i)
        Targets[i] = nullptr;
    NeedsCompile = false;

    // Binding comes last because the loop above cleared Targets, and setTarget ignores an index
    // beyond that array's size.
    if (n && BoundNode)
        forceBind();
}

void* CSceneNodeAnimatorBlender::getValueSlot(s32 i) const
{
    return i >= 0 && static_cast<u32>(i) < ValueSlots.size() ? ValueSlots[i] : nullptr;
}

void CSceneNodeAnimatorBlender::animateNode(scene::ISceneNode*, u32 timeMs)
{
    applyAnimationValues(timeMs);
}

s32 CSceneNodeAnimatorBlender::getLength() const
{
    return Children.size() ? Children[0]->getLength() : 0;
}

SChannel* CSceneNodeAnimatorBlender::getAnimationTrack(s32 i)
{
    return Children.size() ? Children[0]->getAnimationTrack(i) : nullptr;
}

IAnimationTrackEx* CSceneNodeAnimatorBlender::getAnimationTrackEx(s32 i)
{
    return Children.size() ? Children[0]->getAnimationTrackEx(i) : nullptr;
}

const c8* CSceneNodeAnimatorBlender::getBindURI(s32 i)
{
    return Children.size() ? Children[0]->getBindURI(i) : nullptr;
}

s32 CSceneNodeAnimatorBlender::getTargetCount()
{
    return Children.size() ? Children[0]->getTargetCount() : 0;
}

s32 CSceneNodeAnimatorBlender::getTargetSize(s32 i)
{
    return Children.size() ? Children[0]->getTargetSize(i) : 0;
}

s32 CSceneNodeAnimatorBlender::getTargetsSize()
{
    return Children.size() ? Children[0]->getTargetsSize() : 0;
}

void CSceneNodeAnimatorBlender::computeAnimationValues(u32 timeMs)
{
    step<false>(timeMs);
}

void CSceneNodeAnimatorBlender::applyAnimationValues(u32 timeMs)
{
    step<true>(timeMs);
}

template <bool Apply>
void CSceneNodeAnimatorBlender::step(u32 timeMs)
{
    // The layout of the last compile holds: a child added since takes no
    // part until the next one.
    const u32 n = Weights.size() < Children.size() ? Weights.size() : Children.size();
    if (n == 0)
        return;
    f32* weights = Weights.pointer();

    // A child at weight 0 is not called at all, so this step does not advance the timeline of a
    // CSceneNodeAnimator among them.
    for (u32 k = 0; k < n; ++k)
        if (weights[k] != 0.f)
            Children[k]->computeAnimationValues(timeMs);

    f32 sum = 0.f;
    for (u32 k = 0; k < n; ++k)
        sum += weights[k];
    // A zero sum cannot be divided by, so child 0's weight becomes 1 instead. Otherwise 1 and 3
    // become 0.25 and 0.75, and these stay stored: writing 3 to the first weight afterwards gives
    // 0.8 and 0.2, not equal shares.
    if (sum == 0.f) {
        weights[0] = 1.f;
    } else {
        for (u32 k = 0; k < n; ++k)
            weights[k] /= sum;
    }

    for (u32 i = 0; i < Targets.size(); ++i) {
        void* target = Targets[i];
        if (!target)
            continue;
        // Child 0's track object reads the values of all n children, so they must have the layout
        // of its own value.
        const IAnimationTrackEx* x = Children[0]->getAnimationTrackEx(static_cast<s32>(i));
        if (!x)
            continue;
        if (Apply)
            x->applyBlendedValue(ValueSlots[i], weights, static_cast<s32>(n), target);
        else
            x->getBlendedValue(ValueSlots[i], weights, static_cast<s32>(n), target);
    }
}

// Before the first compile Targets is empty and the call has no effect. A null target unbinds the
// entry, and step then passes over it.
void CSceneNodeAnimatorBlender::setTarget(s32 i, void* target)
{
    if (i >= 0 && static_cast<u32>(i) < Targets.size())
        Targets[i] = target;
}

} // namespace collada
} // namespace vdr
